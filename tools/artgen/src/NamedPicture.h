#pragma once

#include "engine/LibraryNames.h"
#include "protocol/CoreText.h"

#include <QImage>
#include <QString>
#include <vector>

// One picture of a graphics library together with its name. A picture drawn
// at a larger factor keeps the name of its 1x original; the library holds it
// under the scaled name.
struct NamedPicture {
    QString name;
    QImage image;
    int factor = 1;

    QString resource_name() const { return core_text::to_qt(library_names::scaled(core_text::from_qt(name), factor)); }
};

using PictureList = std::vector<NamedPicture>;
