#pragma once

#include <QImage>
#include <QString>
#include <vector>

// One picture of a graphics library together with its resource name.
struct NamedPicture {
    QString name;
    QImage image;
};

using PictureList = std::vector<NamedPicture>;
