#pragma once

#include "NamedPicture.h"

#include <QImage>
#include <QRgb>
#include <vector>

// All pictures of a library on one sheet, doubled in size and labelled,
// one row per piece or kind of picture, so they can be judged by eye.
class ContactSheet {
public:
    static constexpr int kZoom = 2;

    // A non-empty palette is shown as swatches under the pictures.
    static QImage render(const PictureList& pictures, const QString& heading, const std::vector<QRgb>& palette = {});

private:
    static QString groupOf(const QString& name);
};
