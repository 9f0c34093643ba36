/*
 * Reduces the pictures of a library to one shared palette and turns each picture into palette
 * indices. The constructor counts the colours of the 1x pictures, splits them into boxes by median
 * cut, improves the averages in refine, then sorts and pads the palette. From then on the methods
 * here only read it: indices picks error diffusion or the plain nearest colour for each picture.
 * Both go row by row from the top, so index y * width + x belongs to pixel x, y.
 */
#include "PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

namespace {

int channel(QRgb c, int axis)
{
    return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c);
}

// Squared distance with the eye's greater sensitivity to green.
int distance(QRgb a, QRgb b)
{
    // With weights 3, 4 and 2 a difference of 10 costs 300 in red, 400 in green and 200 in blue.
    // The largest result, 9 * 255 * 255 = 585225, fits an int.
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// A range of the colour list, begin included and end not.
struct Box {
    size_t begin;
    size_t end;
};

}  // namespace

PaletteQuantizer::PaletteQuantizer(const PictureList& pictures)
{
    // The ordered map lists the colours in a fixed order, so equal pictures give an equal palette.
    std::map<QRgb, std::uint32_t> histogram;
    for (const NamedPicture& picture : pictures) {
        // Larger pictures add nothing to the palette; they are dithered to it later.
        if (picture.factor != 1)
            continue;
        const QImage image = picture.image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                ++histogram[row[x] | 0xff000000u];
        }
    }
    std::vector<Weighted> colours;
    colours.reserve(histogram.size());
    for (const auto& [colour, count] : histogram)
        colours.push_back({colour, count});

    median_cut(colours);
    refine(colours, 8);
    std::sort(palette_.begin(), palette_.end());
    // Padding comes last so that refine and the sort work on real colours only.
    palette_.resize(kColours, qRgb(0, 0, 0));
}

void PaletteQuantizer::median_cut(std::vector<Weighted> colours)
{
    std::vector<Box> boxes{{0, colours.size()}};
    auto spread = [&](const Box& box, int axis) {
        int low = 255, high = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            low = std::min(low, channel(colours[i].colour, axis));
            high = std::max(high, channel(colours[i].colour, axis));
        }
        return high - low;
    };
    auto population = [&](const Box& box) {
        std::uint64_t total = 0;
        for (size_t i = box.begin; i < box.end; ++i)
            total += colours[i].count;
        return total;
    };

    while (int(boxes.size()) < kColours) {
        // Split the box where a wide range of colours meets many pixels.
        int best = -1;
        // A box scores its widest channel range times the square root of its pixels: range 100
        // with 400 pixels gives 2000, range 40 with 10000 pixels gives 4000 and is split first.
        double best_score = 0;
        int best_axis = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].end - boxes[b].begin < 2)
                continue;
            std::array<int, 3> ranges{spread(boxes[b], 0), spread(boxes[b], 1), spread(boxes[b], 2)};
            const int axis = int(std::max_element(ranges.begin(), ranges.end()) - ranges.begin());
            const double score = double(ranges[axis]) * std::sqrt(double(population(boxes[b])));
            if (score > best_score) {
                best_score = score;
                best = int(b);
                best_axis = axis;
            }
        }
        // Nothing is left to split: no box holds more than one colour, and the palette stays
        // shorter than kColours until it is padded.
        if (best < 0)
            break;
        Box& box = boxes[best];
        // Sorts only inside this box, so the ranges of the others stay valid.
        std::stable_sort(colours.begin() + box.begin, colours.begin() + box.end,
                         [best_axis](const Weighted& a, const Weighted& b) {
                             return channel(a.colour, best_axis) < channel(b.colour, best_axis);
                         });
        const std::uint64_t half = population(box) / 2;
        std::uint64_t running = 0;
        size_t cut = box.begin;
        // Walks to half the pixels: counts 2, 3, 4, 1 have half 5 and split after the second
        // colour. With 5, 1, 1, 1 the first count already exceeds half, and the clamp below moves
        // the cut on by one so that neither side is empty.
        while (cut < box.end - 1 && running + colours[cut].count <= half)
            running += colours[cut++].count;
        cut = std::clamp(cut, box.begin + 1, box.end - 1);
        const Box upper{cut, box.end};
        // box is a reference into boxes, so it must be shortened before push_back, which may move
        // the elements.
        box.end = cut;
        boxes.push_back(upper);
    }

    palette_.clear();
    for (const Box& box : boxes) {
        double r = 0, g = 0, b = 0, n = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            const double w = colours[i].count;
            r += qRed(colours[i].colour) * w;
            g += qGreen(colours[i].colour) * w;
            b += qBlue(colours[i].colour) * w;
            n += w;
        }
        palette_.push_back(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5)));
    }
}

void PaletteQuantizer::refine(const std::vector<Weighted>& colours, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::array<double, 4>> sums(palette_.size(), {0, 0, 0, 0});
        for (const Weighted& w : colours) {
            // All colours are assigned before any entry moves, so one round compares against one
            // fixed palette.
            auto& sum = sums[nearest(w.colour)];
            sum[0] += qRed(w.colour) * double(w.count);
            sum[1] += qGreen(w.colour) * double(w.count);
            sum[2] += qBlue(w.colour) * double(w.count);
            sum[3] += w.count;
        }
        // An entry that attracted no colour keeps its value, which also avoids a division by zero.
        for (size_t i = 0; i < palette_.size(); ++i)
            if (sums[i][3] > 0)
                palette_[i] = qRgb(int(sums[i][0] / sums[i][3] + 0.5), int(sums[i][1] / sums[i][3] + 0.5),
                                   int(sums[i][2] / sums[i][3] + 0.5));
    }
}

int PaletteQuantizer::nearest(QRgb colour) const
{
    int best = 0;
    int best_distance = distance(colour, palette_[0]);
    // Stops at an exact match; on a tie the lower index wins.
    for (size_t i = 1; i < palette_.size() && best_distance > 0; ++i) {
        const int d = distance(colour, palette_[i]);
        if (d < best_distance) {
            best_distance = d;
            best = int(i);
        }
    }
    return best;
}

bool PaletteQuantizer::wants_dither(const NamedPicture& picture)
{
    // At 1x both limits must be exceeded, so a 30 x 45 digit gets plain nearest colours while its
    // larger versions are dithered.
    return picture.factor > 1 || (picture.image.width() > 100 && picture.image.height() > 90);
}

std::vector<std::uint8_t> PaletteQuantizer::indices(const NamedPicture& picture) const
{
    return wants_dither(picture) ? dithered_indices(picture.image) : nearest_indices(picture.image);
}

// Floyd-Steinberg error diffusion, the error damped a little to keep the grain fine.
std::vector<std::uint8_t> PaletteQuantizer::dithered_indices(const QImage& source) const
{
    constexpr double kDamping = 0.8;
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    std::vector<std::uint8_t> result;
    result.reserve(size_t(w) * image.height());
    // Pixel x uses slot x + 1, so what the first pixel passes to its left and the last to its
    // right lands in spare slots that are not read.
    std::vector<std::array<double, 3>> error(size_t(w) + 2, {0, 0, 0});
    std::vector<std::array<double, 3>> next_error(size_t(w) + 2, {0, 0, 0});
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::array<double, 3>& e = error[x + 1];
            auto clamp_channel = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
            const QRgb wanted = qRgb(clamp_channel(qRed(row[x]) + e[0]), clamp_channel(qGreen(row[x]) + e[1]),
                                     clamp_channel(qBlue(row[x]) + e[2]));
            const int index = nearest(wanted);
            result.push_back(std::uint8_t(index));
            const QRgb got = palette_[index];
            // Wanted 110 and got 100 leaves 8 after damping: 3.5 go right, 1.5 below left, 2.5
            // below and 0.5 below right.
            const double diff[3] = {kDamping * (qRed(wanted) - qRed(got)), kDamping * (qGreen(wanted) - qGreen(got)),
                                    kDamping * (qBlue(wanted) - qBlue(got))};
            for (int c = 0; c < 3; ++c) {
                error[x + 2][c] += diff[c] * 7 / 16;
                next_error[x][c] += diff[c] * 3 / 16;
                next_error[x + 1][c] += diff[c] * 5 / 16;
                next_error[x + 2][c] += diff[c] * 1 / 16;
            }
        }
        // The errors collected for the next row become current, and the used row is cleared to
        // collect again.
        error.swap(next_error);
        std::fill(next_error.begin(), next_error.end(), std::array<double, 3>{0, 0, 0});
    }
    return result;
}

std::vector<std::uint8_t> PaletteQuantizer::nearest_indices(const QImage& source) const
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> result;
    result.reserve(size_t(image.width()) * image.height());
    // Each distinct colour is searched once per picture.
    std::unordered_map<QRgb, std::uint8_t> cache;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x] | 0xff000000u;
            auto found = cache.find(c);
            if (found == cache.end())
                found = cache.emplace(c, std::uint8_t(nearest(c))).first;
            result.push_back(found->second);
        }
    }
    return result;
}

QImage PaletteQuantizer::reduced(const NamedPicture& picture) const
{
    const QImage& image = picture.image;
    const std::vector<std::uint8_t> index = indices(picture);
    QImage result(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            result.setPixel(x, y, palette_[index[size_t(y) * image.width() + x]]);
    return result;
}
