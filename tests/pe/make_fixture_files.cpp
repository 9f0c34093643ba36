// Writes the bitmaps, waves and resource script of the test library into the
// folder given as the only argument; raw DIBs (the bitmaps as stored in the
// library) go to its "dib" subfolder, where the fuzzers take their seeds.

#include "FixtureContent.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;
using fixture::Layout;

// header() pads to these sizes, and with_file_header() compares with the first to tell whether
// colour masks follow the header or lie inside it.
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::uint32_t kBitfields = 3;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
// Offset of the image size within the header; header() leaves it 0, and the compressed layouts
// fill it in once their length is known.
constexpr std::size_t kImageSizeField = 20;

void put16(Bytes& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, so 0x12345678 is stored as 78 56 34 12, the byte order of BMP and RIFF fields.
void put32(Bytes& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Overwrites bytes that are already there: out must hold at least at + 4 bytes, as nothing is
// appended.
void set32(Bytes& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The fields written here add up to 40 bytes, which is the whole of the short header. For the
// 124-byte one the resize adds 84 zero bytes, and dib() then sets the masks among them.
Bytes header(std::uint32_t size, bool top_down, std::uint16_t bits, std::uint32_t compression,
             std::uint32_t colours_used)
{
    Bytes out;
    put32(out, size);
    put32(out, 2);
    // In a DIB a negative height says that the top row is stored first.
    put32(out, static_cast<std::uint32_t>(top_down ? -2 : 2));
    put16(out, 1);
    put16(out, bits);
    put32(out, compression);
    put32(out, 0);     // image size, may be 0 for uncompressed bits
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, colours_used);
    put32(out, 0);
    out.resize(size, 0);
    return out;
}

// Palette entries are stored blue, green, red and a reserved zero byte.
void put_palette_entry(Bytes& out, fixture::Rgb c)
{
    out.insert(out.end(), {c.b, c.g, c.r, 0});
}

// Appends the 2x2 pixels row by row, each row padded to four bytes;
// `pixel` appends one pixel given its row (0 = top) and column.
template<typename PutPixel>
void put_rows(Bytes& out, bool top_down, PutPixel pixel)
{
    for (int i = 0; i < 2; ++i) {
        // Bottom-up storage begins with row 1, the lower one, and ends with row 0.
        const int row = top_down ? i : 1 - i;
        const std::size_t start = out.size();
        for (int column = 0; column < 2; ++column)
            pixel(out, row, column);
        // Padding counts from the start of the row, not of the buffer: a 24-bit row of 6 bytes
        // gets 2 more, an 8-bit row of 2 bytes gets 2, and a 32-bit row of 8 gets none.
        while ((out.size() - start) % 4 != 0)
            out.push_back(0);
    }
}

fixture::Rgb at(int row, int column)
{
    return fixture::kPixels[row][column];
}

Bytes dib(Layout layout)
{
    Bytes out;
    switch (layout) {
    case Layout::Rgb24:
        out = header(kInfoHeaderSize, false, 24, 0, 0);
        put_rows(out, false, [](Bytes& o, int r, int c) { o.insert(o.end(), {at(r, c).b, at(r, c).g, at(r, c).r}); });
        break;
    case Layout::Palette8: {
        // The pixels use indices far into the palette, so a palette cut short
        // shows as wrong colours.
        out = header(kInfoHeaderSize, false, 8, 0, 0);
        // Entries 100 to 103 hold the four pixels, the others shades of red. The lower left pixel
        // is stored as 100 + 2 * 1 + 0 = 102, and entry 102 is at(1, 0).
        for (int i = 0; i < 256; ++i) {
            const int pixel = i - 100;
            put_palette_entry(out,
                              pixel >= 0 && pixel < 4 ? at(pixel / 2, pixel % 2)
                                                      : fixture::Rgb{static_cast<std::uint8_t>(i), 0, 0});
        }
        put_rows(out, false, [](Bytes& o, int r, int c) { o.push_back(static_cast<std::uint8_t>(100 + 2 * r + c)); });
        break;
    }
    case Layout::Palette8Short:
        out = header(kInfoHeaderSize, false, 8, 0, 4);
        // The palette runs backwards, so the top left pixel is entry 3 and is stored as index 3 -
        // 0. A reader that took the indices for pixel positions would show the picture reversed.
        for (int i = 3; i >= 0; --i)
            put_palette_entry(out, at(i / 2, i % 2));
        put_rows(out, false, [](Bytes& o, int r, int c) { o.push_back(static_cast<std::uint8_t>(3 - (2 * r + c))); });
        break;
    case Layout::Bitfields32:
        // Masks in an unusual order (red in the low byte) so that masks read
        // from the wrong place show.
        out = header(kInfoHeaderSize, false, 32, kBitfields, 0);
        put32(out, 0x000000ff);
        put32(out, 0x0000ff00);
        put32(out, 0x00ff0000);
        put_rows(out, false, [](Bytes& o, int r, int c) {
            put32(o, at(r, c).r | at(r, c).g << 8 | static_cast<std::uint32_t>(at(r, c).b) << 16);
        });
        break;
    case Layout::V5Bitfields32:
        out = header(kV5HeaderSize, true, 32, kBitfields, 0);
        // These offsets are the red, green and blue masks inside the long header. The alpha mask
        // at 52 stays zero, and 56 is the colour space.
        set32(out, 40, 0x00ff0000);
        set32(out, 44, 0x0000ff00);
        set32(out, 48, 0x000000ff);
        set32(out, 56, 0x73524742);  // LCS_sRGB
        put_rows(out, true, [](Bytes& o, int r, int c) {
            put32(o, at(r, c).b | at(r, c).g << 8 | static_cast<std::uint32_t>(at(r, c).r) << 16);
        });
        break;
    case Layout::Rle8:
    case Layout::Rle4: {
        // Bottom row: one run of two pixels, then the end of the bitmap; the
        // top row is never given.
        const bool eight = layout == Layout::Rle8;
        out = header(kInfoHeaderSize, false, eight ? 8 : 4, eight ? kRle8 : kRle4, 2);
        put_palette_entry(out, at(1, 0));
        put_palette_entry(out, at(1, 1));
        const std::size_t start = out.size();
        // The first pair is the run: for 8 bits two pixels of index 0, for 4 bits the nibbles 0
        // and 1 in turn. The pair 0, 0 ends the line and 0, 1 ends the bitmap.
        out.insert(out.end(), {2, static_cast<std::uint8_t>(eight ? 0 : 0x01), 0, 0, 0, 1});
        set32(out, kImageSizeField, static_cast<std::uint32_t>(out.size() - start));
        break;
    }
    }
    return out;
}

// Puts the 14-byte file header in front that a .bmp needs and a stored DIB lacks. It reads the
// sizes back from the DIB, so dib must begin with a complete header as header() writes it.
Bytes with_file_header(const Bytes& dib)
{
    const std::uint32_t header_size = dib[0] | dib[1] << 8;
    const std::uint32_t colours_used = dib[32] | dib[33] << 8;
    const std::uint16_t bits = static_cast<std::uint16_t>(dib[14] | dib[15] << 8);
    // Only the 40-byte header has its three masks behind it, 12 bytes; the long one counts them in
    // its own size.
    const std::uint32_t masks = dib[16] == kBitfields && header_size == kInfoHeaderSize ? 12 : 0;
    // A colour count of 0 means the full palette for the depth. Palette8 thus has 4 * 256 = 1024
    // bytes of palette and its pixels start at 14 + 40 + 1024 = 1078; Palette8Short has 16 bytes,
    // and they start at 70.
    const std::uint32_t palette = bits <= 8 ? 4 * (colours_used ? colours_used : 1u << bits) : 0;
    Bytes out{'B', 'M'};
    put32(out, static_cast<std::uint32_t>(14 + dib.size()));
    put32(out, 0);
    put32(out, 14 + header_size + masks + palette);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

// A file that can't be opened leaves the stream failed and the write without effect, so the single
// check behind it reports both cases.
void write(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// The French wave is listed before the English one, the reverse of their order in the finished
// directory, so script order can't pass for directory order. A LANGUAGE line holds until the next,
// which makes everything after the second one US English.
std::string resource_script()
{
    std::string rc;
    rc += "LANGUAGE 0x0C, 0x01\nChime WAVE \"chime_fr.wav\"\n";
    rc += "LANGUAGE 0x09, 0x01\nChime WAVE \"chime_en.wav\"\nPop WAVE \"pop.wav\"\n";
    for (const auto& bitmap : fixture::kBitmaps)
        rc += std::string(bitmap.name) + " BITMAP \"" + std::string(bitmap.name) + ".bmp\"\n";
    for (const auto& bitmap : fixture::kRefusedBitmaps)
        rc += std::string(bitmap.name) + " BITMAP \"" + std::string(bitmap.name) + ".bmp\"\n";
    // A bare number in the name's place becomes a numeric id instead of a string name.
    rc += std::to_string(fixture::kNumberedBitmapId) + " BITMAP \"Rgb24.bmp\"\n";
    return rc;
}

}  // namespace

// Returns 2 for a wrong argument count and 1 when anything throws, so that a build step running it
// stops on failure.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path folder(argv[1]);
        std::filesystem::create_directories(folder / "dib");
        // Both files come from the same bytes: the .bmp with a file header for the resource
        // compiler, the .dib exactly as the library stores it.
        const auto write_bitmap = [&folder](const fixture::Bitmap& bitmap) {
            const Bytes bits = dib(bitmap.layout);
            write(folder / (std::string(bitmap.name) + ".bmp"), with_file_header(bits));
            write(folder / "dib" / (std::string(bitmap.name) + ".dib"), bits);
        };
        for (const auto& bitmap : fixture::kBitmaps)
            write_bitmap(bitmap);
        for (const auto& bitmap : fixture::kRefusedBitmaps)
            write_bitmap(bitmap);
        write(folder / "chime_en.wav", fixture::wave_bytes(fixture::Sound::ChimeEnglish));
        write(folder / "chime_fr.wav", fixture::wave_bytes(fixture::Sound::ChimeFrench));
        write(folder / "pop.wav", fixture::wave_bytes(fixture::Sound::Pop));
        const std::string rc = resource_script();
        write(folder / "fixture.rc", Bytes(rc.begin(), rc.end()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
