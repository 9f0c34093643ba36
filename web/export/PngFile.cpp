/*
 * Turns a QImage into the bytes of a PNG. The picture is first made opaque and its colours
 * counted, which decides between one palette index or three colour bytes for each pixel. The
 * resulting rows are filtered in six ways, each packed under two zlib strategies, and the shortest
 * result becomes the image data. The palette's order ties the steps together: a pixel's index is
 * its colour's place in that list, so the PLTE chunk has to be written from the same list.
 */
#include "PngFile.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>
#include <zlib.h>

namespace png_file {

namespace {
using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// An index is stored in one byte, so 0 to 255 is the whole range.
constexpr std::size_t kMostPaletteColours = 256;
constexpr std::uint8_t kTrueColour = 2;
constexpr std::uint8_t kIndexed = 3;

// The values 0 to 4 are written in front of each row as PNG's filter numbers, so the order here
// must not change.
enum class Filter : std::uint8_t { None, Sub, Up, Average, Paeth };
constexpr std::array<Filter, 5> kFilters{Filter::None, Filter::Sub, Filter::Up, Filter::Average, Filter::Paeth};

// The pixel rows before filtering, and how many bytes make one pixel.
struct Scanlines {
    int width = 0;
    int height = 0;
    // 1 for palette indices, 3 for true colour; the filters look this far back for the left
    // neighbour.
    int pixel_bytes = 0;
    std::vector<Bytes> rows;
};

// PNG stores its numbers with the highest byte first: 256 becomes 0, 0, 1, 0.
void put_u32(QByteArray& out, std::uint32_t value)
{
    const std::uint32_t big = qToBigEndian(value);
    out.append(reinterpret_cast<const char*>(&big), sizeof big);
}

// The length counts the body alone, while the checksum covers the type and the body. The type must
// have at least four characters, as exactly four are read.
void put_chunk(QByteArray& out, const char* type, const QByteArray& body)
{
    put_u32(out, static_cast<std::uint32_t>(body.size()));
    const QByteArray typed = QByteArray(type, 4) + body;
    out += typed;
    put_u32(out,
            static_cast<std::uint32_t>(
                crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), static_cast<uInt>(typed.size()))));
}

std::uint8_t paeth(int left, int up, int up_left)
{
    // With left 10, up 20 and up_left 15 the estimate is 15, at distances 5, 5 and 0, so 15 is
    // returned.
    const int estimate = left + up - up_left;
    const int to_left = std::abs(estimate - left);
    const int to_up = std::abs(estimate - up);
    const int to_up_left = std::abs(estimate - up_left);
    // On equal distances left goes before up, and up before up_left. A decoder repeats this
    // choice, so another order would spoil the pixels.
    if (to_left <= to_up && to_left <= to_up_left)
        return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(to_up <= to_up_left ? up : up_left);
}

// Each byte becomes its difference from a prediction made of unfiltered neighbours. The row above
// must be at least as long as this one; neighbours beyond the left edge count as 0.
Bytes filtered(const Bytes& row, const Bytes& above, int pixel_bytes, Filter filter)
{
    Bytes out(row.size());
    const auto step = static_cast<std::size_t>(pixel_bytes);
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int left = i >= step ? row[i - step] : 0;
        const int up = above[i];
        const int up_left = i >= step ? above[i - step] : 0;
        int predicted = 0;
        switch (filter) {
        case Filter::None: break;
        case Filter::Sub: predicted = left; break;
        case Filter::Up: predicted = up; break;
        case Filter::Average: predicted = (left + up) / 2; break;
        case Filter::Paeth: predicted = paeth(left, up, up_left); break;
        }
        // The difference wraps modulo 256, and a decoder's addition wraps back: 5 with 10
        // predicted gives 251, and 251 + 10 gives 5 again.
        out[i] = static_cast<std::uint8_t>(row[i] - predicted);
    }
    return out;
}

// The usual guess at the filter that compresses a row best: the smallest
// sum of its bytes taken as signed numbers.
long signed_sum(const Bytes& row)
{
    long sum = 0;
    // A byte of 251 stands for -5 and adds 5, so small differences either way count as small.
    for (const std::uint8_t byte : row)
        sum += byte < 128 ? byte : 256 - byte;
    return sum;
}

// The filtered rows, each behind its filter's byte: one filter for every
// row, or (without `only`) the one of least signed sum for each row.
Bytes filtered_image(const Scanlines& lines, std::optional<Filter> only)
{
    Bytes out;
    // The first row has none above it, and PNG takes that one as zeros.
    Bytes above(lines.rows.empty() ? 0 : lines.rows.front().size(), 0);
    for (const Bytes& row : lines.rows) {
        Filter chosen = only.value_or(Filter::None);
        Bytes best = filtered(row, above, lines.pixel_bytes, chosen);
        if (!only) {
            for (const Filter filter : kFilters) {
                Bytes candidate = filtered(row, above, lines.pixel_bytes, filter);
                // Only a strictly smaller sum replaces the best, so on a tie the earlier filter in
                // kFilters stays.
                if (signed_sum(candidate) < signed_sum(best)) {
                    best = std::move(candidate);
                    chosen = filter;
                }
            }
        }
        out.push_back(static_cast<std::uint8_t>(chosen));
        out.insert(out.end(), best.begin(), best.end());
        // The unfiltered row is kept, because a decoder predicts from rows it has already
        // restored.
        above = row;
    }
    return out;
}

QByteArray deflated(const Bytes& data, int strategy)
{
    // The zeroed fields make zlib use its own memory allocator.
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS, MAX_MEM_LEVEL, strategy) != Z_OK)
        return {};
    // Room for the worst case lets a single deflate call with Z_FINISH complete the stream; the
    // surplus is cut off afterwards.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))), '\0');
    // The cast is for zlib's non-const field; deflate only reads its input.
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return done ? out : QByteArray();
}

// The smallest of every filter choice under each of zlib's strategies that suit pictures.
QByteArray smallest_image_data(const Scanlines& lines)
{
    // The empty choice picks a filter row by row; with the five fixed filters and two strategies
    // that makes twelve attempts.
    std::vector<std::optional<Filter>> choices{std::nullopt};
    for (const Filter filter : kFilters)
        choices.emplace_back(filter);
    QByteArray best;
    for (const std::optional<Filter>& choice : choices) {
        const Bytes data = filtered_image(lines, choice);
        for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED}) {
            const QByteArray packed = deflated(data, strategy);
            // An empty result means that compression failed, so it must not win as the shortest.
            if (!packed.isEmpty() && (best.isEmpty() || packed.size() < best.size()))
                best = packed;
        }
    }
    return best;
}

// The picture's colours, most frequent first (ties by value), when there are few enough.
std::optional<std::vector<QRgb>> palette_of(const QImage& rgb)
{
    std::map<QRgb, long> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // The top byte is forced to 255 so that only red, green and blue tell colours apart.
            ++counts[line[x] | 0xff000000U];
            // Checked after counting, so the 257th distinct colour ends the search.
            if (counts.size() > kMostPaletteColours)
                return std::nullopt;
        }
    }
    std::vector<QRgb> colours;
    colours.reserve(counts.size());
    for (const auto& [colour, count] : counts)
        colours.push_back(colour);
    // The map yields colours in rising value, and the stable sort keeps that order among equal
    // counts.
    std::stable_sort(colours.begin(), colours.end(), [&counts](QRgb a, QRgb b) { return counts.at(a) > counts.at(b); });
    return colours;
}

// A null palette means true colour. Otherwise the palette must hold every colour of the picture,
// since at() throws on a missing one.
Scanlines scanlines(const QImage& rgb, const std::vector<QRgb>* palette)
{
    Scanlines lines{rgb.width(), rgb.height(), palette ? 1 : 3, {}};
    std::map<QRgb, std::uint8_t> index;
    if (palette)
        for (std::size_t k = 0; k < palette->size(); ++k)
            index[(*palette)[k]] = static_cast<std::uint8_t>(k);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        Bytes row;
        for (int x = 0; x < rgb.width(); ++x) {
            // Must match the masking in palette_of, or the look-up would miss.
            const QRgb pixel = line[x] | 0xff000000U;
            if (palette) {
                row.push_back(index.at(pixel));
                continue;
            }
            row.push_back(static_cast<std::uint8_t>(qRed(pixel)));
            row.push_back(static_cast<std::uint8_t>(qGreen(pixel)));
            row.push_back(static_cast<std::uint8_t>(qBlue(pixel)));
        }
        lines.rows.push_back(std::move(row));
    }
    return lines;
}
}  // namespace

QByteArray encoded(const QImage& picture)
{
    // This format holds each pixel as one 32-bit QRgb, which the casts of the scan lines rely on.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const std::optional<std::vector<QRgb>> palette = palette_of(rgb);
    const Scanlines lines = scanlines(rgb, palette ? &*palette : nullptr);

    // The header comes to 13 bytes: 4 + 4 for the size, then 1 + 1 + 3.
    QByteArray header;
    put_u32(header, static_cast<std::uint32_t>(rgb.width()));
    put_u32(header, static_cast<std::uint32_t>(rgb.height()));
    // Eight bits a sample, deflate, the standard filters, no interlace.
    header += QByteArray::fromRawData("\x08", 1);
    header += static_cast<char>(palette ? kIndexed : kTrueColour);
    header += QByteArray(3, '\0');

    QByteArray out(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
    put_chunk(out, "IHDR", header);
    // PNG requires the palette ahead of the image data, three bytes a colour, in index order.
    if (palette) {
        QByteArray colours;
        for (const QRgb colour : *palette) {
            colours += static_cast<char>(qRed(colour));
            colours += static_cast<char>(qGreen(colour));
            colours += static_cast<char>(qBlue(colour));
        }
        put_chunk(out, "PLTE", colours);
    }
    put_chunk(out, "IDAT", smallest_image_data(lines));
    put_chunk(out, "IEND", {});
    return out;
}

}  // namespace png_file
