#pragma once

#include <QString>

namespace platform {
class ImageControl;
class ResourceModule;
}  // namespace platform

namespace media {

// Loads the bitmap `name` of the current graphics library into `image`.
// A picture the library lacks leaves the image as it was and is reported in
// an error box, once per name in a run: a missing animation frame would
// otherwise open a new box at every timer tick.
bool loadRequiredPicture(const platform::ResourceModule* library, const QString& name, platform::ImageControl& image);

// The same for pictures a library may lack: a failure changes nothing and says nothing.
bool loadOptionalPicture(const platform::ResourceModule* library, const QString& name, platform::ImageControl& image);

// Lets the next failure of every name be reported again.
void forgetReportedPictures();

}  // namespace media
