#pragma once

#include "NamedPicture.h"

#include <QImage>
#include <QRgb>
#include <vector>

// All pictures of a library on one sheet, labelled, one row per piece or
// kind of picture, so they can be judged by eye. 1x pictures are doubled in
// size; larger ones are shown pixel for pixel, as drawn.
class ContactSheet {
public:
    static constexpr int kZoom = 2;

    // A non-empty palette is shown as swatches under the pictures.
    static QImage render(const PictureList& pictures, const QString& heading, const std::vector<QRgb>& palette = {});

private:
    static QString group_of(const NamedPicture& picture);
    static int zoom_of(const NamedPicture& picture) { return picture.factor == 1 ? kZoom : 1; }
};
