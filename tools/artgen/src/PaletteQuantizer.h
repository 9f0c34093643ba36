#pragma once

#include "NamedPicture.h"

#include <QRgb>
#include <cstdint>
#include <vector>

// One 256-colour palette shared by a whole set of pictures: median cut over
// the colours actually used, refined by a few rounds of k-means.
class PaletteQuantizer {
public:
    static constexpr int kColours = 256;

    // The palette is made from the 1x pictures alone, so the larger ones, drawn
    // in the same colours, change neither it nor any 1x picture.
    explicit PaletteQuantizer(const PictureList& pictures);

    const std::vector<QRgb>& palette() const { return palette_; }

    // Palette index of every pixel, top row first. Large smooth pictures are
    // dithered so their gradients do not break into bands, and so are those
    // drawn at a larger factor, whose grain is that much finer; small 1x ones
    // map each colour to its nearest so they stay crisp.
    std::vector<std::uint8_t> indices(const NamedPicture& picture) const;
    // The picture as it looks with the palette, for checking by eye.
    QImage reduced(const NamedPicture& picture) const;

    static bool wants_dither(const NamedPicture& picture);

private:
    struct Weighted {
        QRgb colour;
        std::uint32_t count;
    };

    void median_cut(std::vector<Weighted> colours);
    void refine(const std::vector<Weighted>& colours, int rounds);
    int nearest(QRgb colour) const;
    std::vector<std::uint8_t> nearest_indices(const QImage& image) const;
    std::vector<std::uint8_t> dithered_indices(const QImage& image) const;

    std::vector<QRgb> palette_;
};
