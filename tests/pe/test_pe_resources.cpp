/*
 * Checks the reading of resource libraries, from the raw PE bytes up to decoded pictures and
 * waves. Fixture libraries beside the test program are compared with the contents declared in
 * FixtureContent.h. The refusal tests start from the first of them: Landmarks finds the file
 * offsets of its structures, and copies are cut short or changed at those places before they go to
 * PeResources::parse or ResourceModule::open. Single DIBs taken from it are altered in the same
 * way for decode_bitmap.
 */
#include "FixtureContent.h"
#include "platform/InstallFolders.h"
#include "platform/PeResources.h"
#include "platform/ResourceModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

using platform::PeResources;
using platform::ResourceModule;

namespace {

using Bytes = std::span<const std::uint8_t>;

QString beside_program(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// A file that can't be opened is reported as a failure, but the test goes on with an empty array.
QByteArray read_all(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Only a view of the array's memory: the array must outlive it and stay unchanged while it is in
// use.
Bytes bytes_of(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

QString write_file(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Widens byte by byte, which is right for ASCII text only.
std::u16string u16(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Each byte passes through an unsigned type, as a char of 0x80 or more could otherwise be extended
// with one bits and spoil the higher bytes. The top byte is widened before its shift to keep it
// out of an int's sign bit.
std::uint32_t get32(const QByteArray& b, qsizetype at)
{
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8
        | static_cast<std::uint8_t>(b[at + 2]) << 16
        | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

std::uint16_t get16(const QByteArray& b, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

// Writes in place, low byte first. The first write detaches a QByteArray from any copy that shares
// its data, so changing a copy leaves the good library as it was.
void put32(QByteArray& b, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>(v >> (8 * i));
}

void put16(QByteArray& b, qsizetype at, std::uint16_t v)
{
    b[at] = static_cast<char>(v);
    b[at + 1] = static_cast<char>(v >> 8);
}

// File offsets of the structures the corruption cases aim at, found by
// following the headers of the good fixture.
struct Landmarks {
    // Follows the headers without bounds checks, so it must be given a complete, well-formed
    // library.
    explicit Landmarks(const QByteArray& b)
    {
        pe = get32(b, 0x3c);
        // The PE signature takes 4 bytes and the file header 20; the optional header comes next.
        optional = pe + 24;
        magic = get16(b, optional);
        // The directory count lies at 108 in a 64-bit (PE32+) optional header and at 92 in a
        // 32-bit one, where some fields are narrower.
        directory_count = optional + (magic == 0x20b ? 108 : 92);
        // Behind the 4-byte count come 8-byte slots; resources are the third, after exports and
        // imports.
        resource_slot = directory_count + 4 + 2 * 8;
        // The file header states the optional header's size at pe + 20, and the section table
        // begins right after it.
        section_table = optional + get16(b, pe + 20);
        const std::uint32_t rva = get32(b, resource_slot);
        for (int i = 0; i < get16(b, pe + 6); ++i) {
            const qsizetype section = section_table + 40 * i;
            const std::uint32_t va = get32(b, section + 12);
            // Finds the section whose raw data covers the resource address. Within a section
            // header, 8 is the virtual size, 12 the address, 16 the raw size and 20 the file
            // offset of the raw data.
            if (rva >= va && rva < va + get32(b, section + 16)) {
                resource_section = section;
                // An address becomes a file offset by its distance from the section start: with
                // rva equal to va the root is the first raw byte.
                root = get32(b, section + 20) + (rva - va);
                // The virtual size is the length of the real content; raw data beyond it is
                // padding up to the file alignment.
                content_end = get32(b, section + 20) + get32(b, section + 8);
            }
        }
        // Each resource directory has a 16-byte header, then 8-byte entries: 4 bytes of name or
        // id, 4 bytes of offset from the root.
        first_type_entry = root + 16;
        // The top bit of an offset marks a subdirectory and must be masked off: 0x80000030 means
        // root + 0x30.
        name_directory = root + (get32(b, first_type_entry + 4) & 0x7fffffff);
        language_directory = root + (get32(b, name_directory + 16 + 4) & 0x7fffffff);
        // Not masked, since an entry on the language level points at a data entry and has the top
        // bit clear.
        data_entry = root + get32(b, language_directory + 16 + 4);
        // Named entries come before numeric ids, so the first type is WAVE and its name field
        // holds the offset of a string.
        first_type_name = root + (get32(b, first_type_entry) & 0x7fffffff);
    }

    qsizetype pe, optional, directory_count, resource_slot, section_table;
    std::uint16_t magic;
    qsizetype resource_section = 0, root = 0, content_end = 0;
    qsizetype first_type_entry, name_directory, language_directory, data_entry, first_type_name;
};

// The macro holds the file names separated by commas. Their order matters, as good_library() takes
// the first.
std::vector<std::string> fixture_names()
{
    std::vector<std::string> names;
    for (const QString& name : QString(PE_FIXTURE_NAMES).split(QLatin1Char(',')))
        names.push_back(name.toStdString());
    return names;
}

class FixtureLibrary : public ::testing::TestWithParam<std::string> {
protected:
    QString name() const { return QString::fromStdString(GetParam()); }
    QString path() const { return beside_program(name()); }
};

TEST_P(FixtureLibrary, CarriesTheMagicOfItsKind)
{
    const QByteArray bytes = read_all(path());
    // 0x20b marks a 64-bit module and 0x10b a 32-bit one; the fixture's file name has to contain
    // 64 in the first case.
    const std::uint16_t expected = name().contains(QLatin1String("64")) ? 0x20b : 0x10b;
    EXPECT_EQ(Landmarks(bytes).magic, expected);
    EXPECT_TRUE(PeResources::parse(bytes_of(bytes)).has_value());
}

TEST_P(FixtureLibrary, ListsEachResourceOnceUnderUpperCaseNames)
{
    const QByteArray bytes = read_all(path());
    const auto resources = PeResources::parse(bytes_of(bytes));
    ASSERT_TRUE(resources);
    // A multiset keeps repeats, so a resource listed twice makes the comparison fail. CHIME is
    // expected once although it is stored in two languages.
    std::multiset<std::pair<std::u16string, std::u16string>> listed;
    for (const auto& entry : resources->entries())
        listed.insert({entry.type, entry.name});
    // Numeric types and names are spelled with a # in front: #2 is the bitmap type and #7 the
    // numbered picture.
    std::multiset<std::pair<std::u16string, std::u16string>> expected{
        {u"WAVE", u"CHIME"}, {u"WAVE", u"POP"}, {u"#2", u"#7"}};
    const auto expect_upper_case = [&expected](const fixture::Bitmap& bitmap) {
        std::string upper(bitmap.name);
        // The resource compiler stores names in upper case, so the names from the script are
        // raised before comparing.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        expected.insert({u"#2", u16(upper)});
    };
    for (const auto& bitmap : fixture::kBitmaps)
        expect_upper_case(bitmap);
    for (const auto& bitmap : fixture::kRefusedBitmaps)
        expect_upper_case(bitmap);
    EXPECT_EQ(listed, expected);
}

TEST_P(FixtureLibrary, DecodesEveryBitmapInAnyLetterCase)
{
    const auto module = ResourceModule::open(path());
    ASSERT_TRUE(module);
    // The numbered picture plus each named one as written, in lower case and in upper case: with
    // five bitmaps, 1 + 5 * 3 = 16 lookups.
    std::vector<QString> names{QStringLiteral("#%1").arg(fixture::kNumberedBitmapId)};
    for (const auto& bitmap : fixture::kBitmaps) {
        const QString name = QString::fromLatin1(bitmap.name.data(), bitmap.name.size());
        names.insert(names.end(), {name, name.toLower(), name.toUpper()});
    }
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QImage image;
        ASSERT_TRUE(module->load_bitmap(name, image));
        ASSERT_EQ(image.size(), QSize(2, 2));
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                // The same four colours are expected whatever the layout, so a wrong palette, mask
                // or row order shows as a wrong pixel.
                const fixture::Rgb want = fixture::kPixels[row][column];
                EXPECT_EQ(image.pixel(column, row), qRgb(want.r, want.g, want.b)) << row << "," << column;
            }
        }
    }
}

// The image reader would leave the pixels these runs skip uninitialised and
// show whatever memory held.
TEST_P(FixtureLibrary, CompressedBitmapsAreThereButRefusedAsDamaged)
{
    const auto module = ResourceModule::open(path());
    ASSERT_TRUE(module);
    // A picture no bitmap in the library resembles, so that the comparison at the end reveals a
    // refused load that wrote to it.
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    const QImage before = image;
    for (const auto& bitmap : fixture::kRefusedBitmaps) {
        const QString name = QString::fromLatin1(bitmap.name.data(), bitmap.name.size());
        EXPECT_TRUE(module->has_bitmap(name)) << name.toStdString();
        EXPECT_FALSE(module->load_bitmap(name, image)) << name.toStdString();
    }
    EXPECT_EQ(image, before);
    // The lookup ignores letter case but not the type: Chime exists, though only as a wave.
    EXPECT_TRUE(module->has_bitmap("rgb24"));
    EXPECT_FALSE(module->has_bitmap("Chime"));
}

TEST_P(FixtureLibrary, WavesAreTheExactBytesOfTheFirstLanguage)
{
    const auto module = ResourceModule::open(path());
    ASSERT_TRUE(module);
    // Chime has to give the English wave, whose language sorts first, although the script lists
    // the French one first.
    const std::vector<std::pair<QString, fixture::Sound>> cases{
        {"Chime", fixture::Sound::ChimeEnglish},
        {"CHIME", fixture::Sound::ChimeEnglish},
        {"pOp", fixture::Sound::Pop},
    };
    for (const auto& [name, sound] : cases) {
        const auto bytes = module->wave(name);
        ASSERT_TRUE(bytes) << name.toStdString();
        const auto expected = fixture::wave_bytes(sound);
        EXPECT_EQ(*bytes, QByteArray(reinterpret_cast<const char*>(expected.data()), expected.size()));
    }
}

TEST_P(FixtureLibrary, MissingNamesAndWrongTypesFailLeavingTheImageAlone)
{
    const auto module = ResourceModule::open(path());
    ASSERT_TRUE(module);
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    const QImage before = image;
    // Near misses: a name cut short, one with a letter too many, the number without its #, a
    // wave's name, and the type's id in place of a name.
    for (const char* name : {"Nothing", "Chime", "Rgb2", "Rgb24x", "7", "", "#2"})
        EXPECT_FALSE(module->load_bitmap(name, image)) << name;
    EXPECT_EQ(image, before);
    for (const char* name : {"Rgb24", "Chim", "WAVE"})
        EXPECT_FALSE(module->wave(name)) << name;
}

TEST_P(FixtureLibrary, OpensByBareNameFromTheProgramFolder)
{
    const auto module = ResourceModule::open(name());
    ASSERT_TRUE(module);
    // The full path is compared, to prove that the file came from the program's own folder.
    EXPECT_EQ(module->file_path(), path());
}

#ifdef WRESTOOL_PATH
// wrestool lists string-typed resources oddly, so only the bitmaps are compared.
TEST_P(FixtureLibrary, AgreesWithWrestoolOnBitmapNamesAndSizes)
{
    QProcess wrestool;
    wrestool.start(QStringLiteral(WRESTOOL_PATH), {QStringLiteral("-l"), path()});
    ASSERT_TRUE(wrestool.waitForFinished(10000));
    std::set<std::pair<QString, qsizetype>> theirs;
    // Takes the name, with or without quotes around it, and the size in bytes from a line about a
    // bitmap, type 2.
    static const QRegularExpression kLine(QStringLiteral("--type=2 --name='?([^' ]+)'? .* size=(\\d+)\\]"));
    for (const QString& text : QString::fromUtf8(wrestool.readAllStandardOutput()).split('\n')) {
        const auto match = kLine.match(text);
        if (match.hasMatch())
            theirs.insert({match.captured(1).toUpper(), match.captured(2).toLongLong()});
    }
    const QByteArray bytes = read_all(path());
    std::set<std::pair<QString, qsizetype>> ours;
    const auto resources = PeResources::parse(bytes_of(bytes));
    ASSERT_TRUE(resources);
    for (const auto& entry : resources->entries()) {
        // wrestool prints the numeric name as 7 where the reader says #7, so the # is dropped
        // before comparing.
        if (entry.type == u"#2")
            ours.insert({QString::fromStdU16String(entry.name).remove('#'), static_cast<qsizetype>(entry.data.size())});
    }
    EXPECT_EQ(ours, theirs);
    // The fixture has 5 + 2 bitmaps and the numbered one, 8 in all. Without this check two empty
    // sets would count as agreement.
    EXPECT_EQ(ours.size(), fixture::kBitmaps.size() + fixture::kRefusedBitmaps.size() + 1);
}
#endif

// GoogleTest allows no dot in a test name, so the file name is used without it.
INSTANTIATE_TEST_SUITE_P(Libraries, FixtureLibrary, ::testing::ValuesIn(fixture_names()),
                         [](const auto& info) { return QString::fromStdString(info.param).remove('.').toStdString(); });

QByteArray good_library()
{
    return read_all(beside_program(QString::fromStdString(fixture_names().front())));
}

using Contents = std::vector<std::tuple<std::u16string, std::u16string, std::vector<std::uint8_t>>>;

// Copies the data out of the entries, so two results can be compared by value whatever arrays they
// were read from.
Contents contents(const PeResources& resources)
{
    Contents out;
    for (const auto& entry : resources.entries())
        out.emplace_back(entry.type, entry.name, std::vector<std::uint8_t>(entry.data.begin(), entry.data.end()));
    return out;
}

TEST(PeResources, RefusesEveryTruncationOfTheResourceContent)
{
    const QByteArray good = good_library();
    const Landmarks at(good);
    // Tries every shorter length, starting at 0. Up to content_end some header or resource byte is
    // lost and the reader must refuse; from there on only padding is missing.
    for (qsizetype length = 0; length < good.size(); ++length) {
        const QByteArray cut = good.left(length);
        const auto resources = PeResources::parse(bytes_of(cut));
        if (length < at.content_end) {
            EXPECT_FALSE(resources) << "length " << length;
            continue;
        }
        // Cut only in the padding behind the content: the same resources.
        ASSERT_TRUE(resources) << "length " << length;
        EXPECT_EQ(contents(*resources), contents(*PeResources::parse(bytes_of(good))));
    }
}

// One way to damage a good library. The function gets a copy to change and the landmarks of the
// original, and problem is the reason parse must give.
struct Corruption {
    const char* what;
    PeResources::Problem problem;  // what the reader says of it
    std::function<void(QByteArray&, const Landmarks&)> apply;
};

const std::vector<Corruption>& corruptions()
{
    // Damage up to the PE signature counts as NotAModule, damage to the optional header or the
    // section count as DamagedHeaders, and anything met while following the resource tree as
    // DamagedResources.
    static const std::vector<Corruption> kTable{
        {"no MZ", PeResources::Problem::NotAModule, [](QByteArray& b, const Landmarks&) { b[0] = 'X'; }},
        {"e_lfanew far past the end", PeResources::Problem::NotAModule,
         [](QByteArray& b, const Landmarks&) { put32(b, 0x3c, 0xfffffff0); }},
        {"e_lfanew at the last bytes", PeResources::Problem::NotAModule,
         [](QByteArray& b, const Landmarks&) { put32(b, 0x3c, b.size() - 2); }},
        {"no PE signature", PeResources::Problem::NotAModule,
         [](QByteArray& b, const Landmarks& at) { b[at.pe + 1] = 'X'; }},
        {"unknown optional header magic", PeResources::Problem::DamagedHeaders,
         [](QByteArray& b, const Landmarks& at) { put16(b, at.optional, 0x10c); }},
        {"optional header too short for its directories", PeResources::Problem::DamagedHeaders,
         [](QByteArray& b, const Landmarks& at) { put16(b, at.pe + 20, 16); }},
        {"more sections than a loader takes", PeResources::Problem::DamagedHeaders,
         [](QByteArray& b, const Landmarks& at) { put16(b, at.pe + 6, 0x4000); }},
        {"resource RVA outside every section", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put32(b, at.resource_slot, 0x07000000); }},
        {"resource section's raw data past the end", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put32(b, at.resource_section + 20, 0xffffff00); }},
        {"type entry loops to the root", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put32(b, at.first_type_entry + 4, 0x80000000); }},
        {"name entry loops to its own directory", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) {
             // The type entry's value is the offset of the name directory itself, top bit
             // included, so copying it there makes the directory its own child.
             put32(b, at.name_directory + 16 + 4, get32(b, at.first_type_entry + 4));
         }},
        {"two types share one name directory", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) {
             // Entries are 8 bytes long, so this is the second type. There is no loop here, yet
             // the same directory is reached twice, which is refused as well.
             put32(b, at.first_type_entry + 8 + 4, get32(b, at.first_type_entry + 4));
         }},
        {"type entry points at data", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put32(b, at.first_type_entry + 4, at.data_entry - at.root); }},
        {"language entry points at a directory", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) {
             // The top bit turns the language entry into a subdirectory, a level deeper than type,
             // name and language.
             put32(b, at.language_directory + 16 + 4, 0x80000000 | (at.language_directory - at.root));
         }},
        {"huge NumberOfNamedEntries", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put16(b, at.root + 12, 0xffff); }},
        {"huge NumberOfIdEntries deeper down", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put16(b, at.language_directory + 14, 0xffff); }},
        {"directory offset past the end", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put32(b, at.first_type_entry + 4, 0xfffffff0); }},
        {"name string length past the end", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put16(b, at.first_type_name, 0xffff); }},
        {"name string offset past the end", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put32(b, at.first_type_entry, 0xfffffff0); }},
        {"data size runs past the end", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put32(b, at.data_entry + 4, 0x7fffffff); }},
        {"data size wraps around", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put32(b, at.data_entry + 4, 0xffffffff); }},
        {"data RVA outside every section", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put32(b, at.data_entry, 0x7ffffff0); }},
        {"data entry offset past the end", PeResources::Problem::DamagedResources,
         [](QByteArray& b, const Landmarks& at) { put32(b, at.language_directory + 16 + 4, 0x7ffffff0); }},
    };
    return kTable;
}

TEST(ResourceModule, RefusesCorruptedLibraries)
{
    const QByteArray good = good_library();
    // Measured once on the good library; the offsets hold for each copy, as a corruption changes
    // bytes but moves none.
    const Landmarks at(good);
    QTemporaryDir dir;
    for (const Corruption& corruption : corruptions()) {
        QByteArray bad = good;
        corruption.apply(bad, at);
        // Catches a corruption that happens to write what was already there and so would test
        // nothing.
        ASSERT_NE(bad, good) << corruption.what;
        // Starts as a value that no case expects, so a parse that fails without giving a reason is
        // noticed.
        auto problem = static_cast<PeResources::Problem>(-1);
        EXPECT_FALSE(PeResources::parse(bytes_of(bad), &problem)) << corruption.what;
        EXPECT_EQ(problem, corruption.problem) << corruption.what;
        EXPECT_FALSE(ResourceModule::open(write_file(dir, "bad.obr", bad))) << corruption.what;
    }
}

TEST(ResourceModule, RefusesFilesThatAreNoLibrary)
{
    QTemporaryDir dir;
    QFile huge(dir.filePath("huge.obr"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    QByteArray start = good_library();
    // The file begins with a good library, so that its size is the only reason left to refuse it:
    // 65 MiB against a limit of 64.
    huge.write(start);
    ASSERT_TRUE(huge.resize(65 * 1024 * 1024));  // sparse: costs no disk space
    huge.close();
    // Half of the file still has whole headers, which is why the resources get the blame and not
    // the headers.
    QByteArray cut = start.left(start.size() / 2);
    QByteArray no_optional_header = start;
    // Clears the low byte of the magic: 0x10b becomes 0x100 and 0x20b becomes 0x200, neither of
    // them a known kind.
    no_optional_header[Landmarks(start).optional] = 0;
    const struct {
        const char* what;
        QString path;
        const char* problem;
    } cases[] = {
        {"missing file", dir.filePath("missing.obr"), "there is no such file"},
        {"empty file", write_file(dir, "empty.obr", {}), "it is empty"},
        {"text file", write_file(dir, "text.obr", "MZ but nothing more"),
         "it is not a resource module (it has no PE header)"},
        {"unknown headers", write_file(dir, "headers.obr", no_optional_header), "its PE headers are damaged"},
        {"library cut short", write_file(dir, "cut.obr", cut), "its resources are damaged or cut short"},
        {"folder", dir.path() + "/", "it is not a regular file"},
        {"file over the size limit", huge.fileName(), "it is larger than 64 MiB, which no graphics library is"},
        {"bare name that is in no search folder", "no-such-library.obr", "there is no such file"},
    };
    // The wording is compared in full, so a changed message in the reader needs the same change in
    // this table.
    for (const auto& c : cases) {
        QString problem;
        EXPECT_FALSE(ResourceModule::open(c.path, &problem)) << c.what;
        EXPECT_EQ(problem.toStdString(), c.problem) << c.what;
    }
}

// Of a bare name the first file found that is no library tells why; one that
// is a library further on is still found.
TEST(ResourceModule, ABareNameTellsWhyTheFirstFileOfThatNameIsNoLibrary)
{
    QTemporaryDir first;
    QTemporaryDir second;
    write_file(first, "lib.obr", "not a library");
    // The order of the folders counts: the search meets the bad file in the first before the good
    // one in the second.
    platform::override_install_folders({first.path(), second.path()});
    QString problem;
    EXPECT_FALSE(ResourceModule::open("lib.obr", &problem));
    EXPECT_EQ(problem.toStdString(), "it is not a resource module (it has no PE header)");
    write_file(second, "lib.obr", good_library());
    EXPECT_TRUE(ResourceModule::open("lib.obr", &problem));
    // Later tests in this process must not search the temporary folders, which go away with this
    // test.
    platform::override_install_folders({});
}

TEST(ResourceModule, BareNameIgnoresTheCurrentFolderButAPathDoesNot)
{
    QTemporaryDir dir;
    write_file(dir, "only-here.obr", good_library());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Both opens happen while the current folder is the temporary one, and the results are checked
    // once it has been put back. The ./ is what makes the second name a path.
    const auto by_bare_name = ResourceModule::open("only-here.obr");
    const auto by_relative_path = ResourceModule::open("./only-here.obr");
    QDir::setCurrent(previous);
    EXPECT_FALSE(by_bare_name);
    EXPECT_TRUE(by_relative_path);
}

// The bitmap must exist, as the result of find is used without a check. The bytes are copied so
// that they stay valid without the library.
std::vector<std::uint8_t> stored_dib(const QByteArray& library, std::u16string_view name)
{
    const auto dib = PeResources::parse(bytes_of(library))->find(platform::kTypeBitmap, name);
    return {dib->begin(), dib->end()};
}

TEST(DecodeBitmap, RefusesHostileHeadersLeavingTheImageAlone)
{
    const QByteArray library = good_library();
    const auto rgb24 = stored_dib(library, u"rgb24");
    const auto palette = stored_dib(library, u"palette8_short");
    struct Case {
        const char* what;
        // A reference to one of the two DIBs above, which outlive the table; the loop copies it
        // before changing anything.
        const std::vector<std::uint8_t>& dib;
        std::size_t offset;
        std::uint32_t value;
        int width;  // bytes written at offset
    };
    // The offsets are header fields: 0 its size, 4 width, 8 height, 12 planes, 14 bits per pixel,
    // 16 compression and 32 palette count. In the overflow case 0x40000000 entries of 4 bytes make
    // 2^32, which is 0 in 32 bits. A palette of 256 entries needs 1024 bytes, where the whole
    // short DIB has 40 + 16 + 8 = 64.
    const std::vector<Case> cases{
        {"absurd width", rgb24, 4, 100000, 4},
        {"absurd height", rgb24, 8, 100000, 4},
        {"absurd top-down height", rgb24, 8, static_cast<std::uint32_t>(-100000), 4},
        {"most negative height", rgb24, 8, 0x80000000, 4},
        {"negative width", rgb24, 4, static_cast<std::uint32_t>(-2), 4},
        {"zero width", rgb24, 4, 0, 4},
        {"zero height", rgb24, 8, 0, 4},
        {"allowed size but bits beyond the data", rgb24, 4, 4096, 4},
        {"unknown header size", rgb24, 0, 0xffffffff, 4},
        {"OS/2 core header", rgb24, 0, 12, 4},
        {"two planes", rgb24, 12, 2, 2},
        {"odd bit count", rgb24, 14, 7, 2},
        {"RLE8 on 24 bits", rgb24, 16, 1, 4},
        {"unknown compression", rgb24, 16, 9, 4},
        {"palette larger than the depth allows", palette, 32, 300, 4},
        {"palette count that would overflow", palette, 32, 0x40000000, 4},
        {"palette beyond the data", palette, 32, 256, 4},
    };
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    const QImage before = image;
    for (const Case& c : cases) {
        std::vector<std::uint8_t> dib = c.dib;
        // Writes just the field's own bytes, low byte first: planes and bit count are 2 bytes
        // wide, and 4 would run into the next field.
        for (int i = 0; i < c.width; ++i)
            dib[c.offset + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
        EXPECT_FALSE(ResourceModule::decode_bitmap(dib, image)) << c.what;
    }
    // The 24-bit DIB has 40 bytes of header and two rows of 8, so each length from 0 to 55 lacks
    // something and must be refused.
    for (std::size_t length = 0; length < rgb24.size(); ++length)
        EXPECT_FALSE(ResourceModule::decode_bitmap(std::span(rgb24).first(length), image)) << "length " << length;
    // One comparison covers every case and every length, since nothing in between sets the image
    // back.
    EXPECT_EQ(image, before);
}

}  // namespace
