#pragma once

#include <QString>

namespace platform {
class ImageControl;
class ResourceModule;
}  // namespace platform

namespace media {

// Loads a picture a library may lack into `image`: a failure changes nothing and says nothing.
bool loadOptionalPicture(const platform::ResourceModule* library, const QString& name, platform::ImageControl& image);

}  // namespace media
