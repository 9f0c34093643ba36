/*
 * Opens a PE file as a store of pictures and sounds and turns its bitmap resources into images.
 * open() tries the candidate paths in order; open_file() checks kind and size, maps the file and
 * has PeResources index the mapping. Lookups then return spans into that mapping, so the module
 * keeps the QFile for as long as it lives. Bitmaps pass through dib_pixel_offset(), which checks
 * the header against the bytes present, before decode_bitmap() hands them to Qt's BMP reader.
 */
#include "platform/ResourceModule.h"

#include "platform/InstallFolders.h"
#include "platform/PeResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace platform {
namespace {

// A library is a few megabytes; anything far bigger is not one.
constexpr qint64 kMebibyte = qint64{1024} * 1024;
constexpr qint64 kMaxLibraryBytes = 64 * kMebibyte;
// Bigger than any picture of the game, small enough that a hostile header
// cannot make the decoder allocate more than 64 MiB.
constexpr std::int64_t kMaxBitmapSide = 4096;

// The header sizes accepted in the first field of a DIB; dib_pixel_offset() refuses any other.
constexpr std::uint32_t kCoreInfoHeaderSize = 40;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kBitfieldMasksSize = 12;

// Run-length compressed bitmaps are not among them: the image reader leaves
// whatever pixels their runs skip uninitialised, and no library uses them.
enum Compression : std::uint32_t { Rgb = 0, Bitfields = 3 };

// Borrows the string's own buffer, so the view must not outlive `text` or a change to it.
std::u16string_view utf16(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// open() compares against this text to tell an absent file from one that was found but refused, so
// an absent file must be reported with exactly this message.
QString no_such_file()
{
    return QCoreApplication::translate("ResourceModule", "there is no such file");
}

QString size_problem(qint64 size)
{
    if (size <= 0)
        return QCoreApplication::translate("ResourceModule", "it is empty");
    return QCoreApplication::translate("ResourceModule", "it is larger than %1 MiB, which no graphics library is")
        .arg(kMaxLibraryBytes / kMebibyte);
}

QString unreadable(const QFile& file)
{
    return QCoreApplication::translate("ResourceModule", "it cannot be read: %1").arg(file.errorString());
}

QString pe_problem(PeResources::Problem problem)
{
    switch (problem) {
    case PeResources::Problem::NotAModule:
        return QCoreApplication::translate("ResourceModule", "it is not a resource module (it has no PE header)");
    case PeResources::Problem::DamagedHeaders:
        return QCoreApplication::translate("ResourceModule", "its PE headers are damaged");
    case PeResources::Problem::DamagedResources:
        return QCoreApplication::translate("ResourceModule", "its resources are damaged or cut short");
    }
    return {};
}

// Only regular files: a FIFO or device picked by mistake would block or
// never end.
std::unique_ptr<QFile> open_library_file(const QString& path, QString& problem)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        problem = no_such_file();
        return nullptr;
    }
    if (!info.isFile()) {
        problem = QCoreApplication::translate("ResourceModule", "it is not a regular file");
        return nullptr;
    }
    // Checked before opening, so that a file of the wrong size is not even opened, and again below
    // on the open file, whose size may have changed in between.
    if (info.size() <= 0 || info.size() > kMaxLibraryBytes) {
        problem = size_problem(info.size());
        return nullptr;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        problem = unreadable(*file);
        return nullptr;
    }
    if (file->size() <= 0 || file->size() > kMaxLibraryBytes) {
        problem = size_problem(file->size());
        return nullptr;
    }
    return file;
}

// Puts the value together from little-endian bytes, whatever the byte order or alignment of the
// host: 28 04 00 00 in hexadecimal gives 0x428, or 1064. Nothing is checked here; the caller must
// know that offset + 3 lies inside `bytes`.
std::uint32_t read_u32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8
        | static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

std::uint16_t read_u16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

void append_u16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>(value >> 8));
}

void append_u32(QByteArray& out, std::uint32_t value)
{
    append_u16(out, static_cast<std::uint16_t>(value & 0xffff));
    append_u16(out, static_cast<std::uint16_t>(value >> 16));
}

bool compression_fits_depth(std::uint32_t compression, std::uint16_t bit_count)
{
    switch (compression) {
    case Rgb:
        return bit_count == 1 || bit_count == 4 || bit_count == 8 || bit_count == 16 || bit_count == 24
            || bit_count == 32;
    case Bitfields: return bit_count == 16 || bit_count == 32;
    default: return false;
    }
}

// Offset of the pixel bits from the start of the DIB, or nothing when the
// header is not one this program decodes or promises more than the data holds.
std::optional<std::uint64_t> dib_pixel_offset(std::span<const std::uint8_t> dib)
{
    // Covers every fixed field read below, the last of which ends at byte 36. A longer header that
    // is cut short is caught later, when the pixel offset is compared with the size.
    if (dib.size() < kCoreInfoHeaderSize)
        return std::nullopt;
    const std::uint32_t header_size = read_u32(dib, 0);
    if (header_size != kCoreInfoHeaderSize && header_size != kV4HeaderSize && header_size != kV5HeaderSize)
        return std::nullopt;
    // Both sides are signed in the file, and a negative height means rows stored from the top
    // down. Widening to 64 bits lets std::abs() take even the lowest 32-bit value without
    // overflow.
    const std::int64_t width = static_cast<std::int32_t>(read_u32(dib, 4));
    const std::int64_t height = static_cast<std::int32_t>(read_u32(dib, 8));
    const std::uint16_t planes = read_u16(dib, 12);
    const std::uint16_t bit_count = read_u16(dib, 14);
    const std::uint32_t compression = read_u32(dib, 16);
    const std::uint64_t colours_used = read_u32(dib, 32);
    if (width < 1 || width > kMaxBitmapSide || height == 0 || std::abs(height) > kMaxBitmapSide || planes != 1
        || !compression_fits_depth(compression, bit_count))
        return std::nullopt;

    // Up to 8 bits a pixel can name 2^bit_count colours, so 4 bits allow 16. Deeper pixels need no
    // palette but may carry one, which is held to 256 entries.
    const std::uint64_t palette_limit = bit_count <= 8 ? 1u << bit_count : 256;
    if (colours_used > palette_limit)
        return std::nullopt;
    // A count of zero means a full palette up to 8 bits and none above: 8 bits with 0 gives 256
    // entries, 24 bits with 0 gives none.
    const std::uint64_t palette_count = colours_used != 0 || bit_count > 8 ? colours_used : palette_limit;
    // Only the 40-byte header is followed by separate colour masks; the longer ones hold them
    // inside. An 8-bit picture with a full palette has its pixels at 40 + 0 + 256 * 4 = 1064.
    const std::uint64_t masks = compression == Bitfields && header_size == kCoreInfoHeaderSize ? kBitfieldMasksSize : 0;
    const std::uint64_t pixel_offset = header_size + masks + palette_count * 4;
    if (pixel_offset > dib.size())
        return std::nullopt;

    // Rows are padded to whole 32-bit units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 =
    // 8 units, so 32 bytes. The side limit keeps the product below at 64 MiB or less, and the
    // subtraction cannot wrap because pixel_offset was just found to be within the size.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bit_count + 31) / 32 * 4;
    if (stride * static_cast<std::uint64_t>(std::abs(height)) > dib.size() - pixel_offset)
        return std::nullopt;
    return pixel_offset;
}

}  // namespace

// `bytes` must be a mapping made by `file`: destroying the QFile unmaps it, so both are kept
// together.
ResourceModule::ResourceModule(QString path, std::unique_ptr<QFile> file, std::span<const std::uint8_t> bytes)
    : path_(std::move(path)), file_(std::move(file)), bytes_(bytes)
{}

// Defined here, where PeResources is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
ResourceModule::~ResourceModule() = default;

QStringList ResourceModule::search_folders()
{
    return install_folders();
}

std::shared_ptr<ResourceModule> ResourceModule::open(const QString& name_or_path, QString* problem)
{
    QStringList candidates;
    if (name_or_path.contains(QLatin1Char('/'))) {
        candidates << name_or_path;
    } else {
        for (const QString& folder : search_folders())
            candidates << QDir(folder).filePath(name_or_path);
    }
    // Keeps the first reason that is not mere absence. A damaged library in one folder does not
    // end the search, and its reason is reported only if no later folder has a readable one.
    QString first_problem;
    for (const QString& path : candidates) {
        QString why;
        std::shared_ptr<ResourceModule> module = open_file(path, why);
        if (module)
            return module;
        if (first_problem.isEmpty() && why != no_such_file())
            first_problem = why;
    }
    if (problem)
        *problem = first_problem.isEmpty() ? no_such_file() : first_problem;
    return nullptr;
}

std::shared_ptr<ResourceModule> ResourceModule::open_file(const QString& path, QString& problem)
{
    auto file = open_library_file(path, problem);
    if (!file)
        return nullptr;
    const qint64 size = file->size();
    const std::uint8_t* mapped = file->map(0, size, QFileDevice::MapPrivateOption);
    if (!mapped) {
        problem = unreadable(*file);
        return nullptr;
    }
    const std::span<const std::uint8_t> bytes(mapped, static_cast<std::size_t>(size));
    // Moving the unique_ptr leaves the QFile object where it is, so the mapping stays valid. From
    // here the module owns it, and a failed parse below releases file and mapping along with the
    // module.
    std::shared_ptr<ResourceModule> module(new ResourceModule(path, std::move(file), bytes));
    PeResources::Problem refused = PeResources::Problem::NotAModule;
    auto parsed = PeResources::parse(bytes, &refused);
    if (!parsed) {
        problem = pe_problem(refused);
        return nullptr;
    }
    module->resources_ = std::make_unique<PeResources>(std::move(*parsed));
    return module;
}

bool ResourceModule::load_bitmap(const QString& name, QImage& out) const
{
    const auto dib = resources_->find(kTypeBitmap, utf16(name));
    return dib && decode_bitmap(*dib, out);
}

bool ResourceModule::has_bitmap(const QString& name) const
{
    return resources_->find(kTypeBitmap, utf16(name)).has_value();
}

// Qt's reader expects a whole BMP file, so a 14-byte file header is put before the DIB: "BM", the
// total size, a zero field and the position of the pixels. That position counts from the start of
// the file, so a pixel offset of 1064 in the DIB is written as 1078.
bool ResourceModule::decode_bitmap(std::span<const std::uint8_t> dib, QImage& out)
{
    const auto pixel_offset = dib_pixel_offset(dib);
    if (!pixel_offset)
        return false;
    QByteArray file;
    file.reserve(static_cast<qsizetype>(kFileHeaderSize) + static_cast<qsizetype>(dib.size()));
    file.append("BM", 2);
    append_u32(file, static_cast<std::uint32_t>(kFileHeaderSize + dib.size()));
    append_u32(file, 0);
    append_u32(file, static_cast<std::uint32_t>(kFileHeaderSize + *pixel_offset));
    file.append(reinterpret_cast<const char*>(dib.data()), static_cast<qsizetype>(dib.size()));
    // Decoded into a local image first, so that a failure leaves `out` untouched.
    QImage image;
    if (!image.loadFromData(file, "BMP"))
        return false;
    out = std::move(image);
    return true;
}

std::optional<QByteArray> ResourceModule::wave(const QString& name) const
{
    const auto bytes = resources_->find(kTypeWave, utf16(name));
    if (!bytes)
        return std::nullopt;
    // A deep copy, so the sound remains usable after the module and its mapping are gone.
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
}

}  // namespace platform
