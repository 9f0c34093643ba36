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

    explicit PaletteQuantizer(const PictureList& pictures);

    const std::vector<QRgb>& palette() const { return palette_; }

    // Palette index of every pixel, top row first. Large smooth pictures are
    // dithered so their gradients do not break into bands; small ones map
    // each colour to its nearest so they stay crisp.
    std::vector<std::uint8_t> indices(const QImage& image) const;
    // The picture as it looks with the palette, for checking by eye.
    QImage reduced(const QImage& image) const;

    static bool wantsDither(const QImage& image);

private:
    struct Weighted {
        QRgb colour;
        std::uint32_t count;
    };

    void medianCut(std::vector<Weighted> colours);
    void refine(const std::vector<Weighted>& colours, int rounds);
    int nearest(QRgb colour) const;
    std::vector<std::uint8_t> nearestIndices(const QImage& image) const;
    std::vector<std::uint8_t> ditheredIndices(const QImage& image) const;

    std::vector<QRgb> palette_;
};
