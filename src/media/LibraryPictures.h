#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class ImageControl;
class ResourceModule;
}  // namespace platform

namespace media {

// Loads a picture a library may lack into `image`: a failure changes nothing and says nothing.
bool load_optional_picture(const platform::ResourceModule* library, const QString& name, platform::ImageControl& image);

// The library's name of picture `name` drawn at `factor` times its size.
QString scaled_picture(const QString& name, int factor);

// What every library must hold, in the order a library is checked: every
// square picture and the ten score digits; the sounds of effects 1, 2 and 3.
QStringList required_pictures();
QStringList required_sounds();

// The first required picture or sound that `library` lacks or holds damaged,
// in words ("its picture "red0007" is missing"); empty when it holds them all.
QString first_unusable_resource(const platform::ResourceModule& library);

}  // namespace media
