#include "media/LibraryPictures.h"

#include "platform/ImageControl.h"
#include "platform/ResourceModule.h"

namespace media {

bool loadOptionalPicture(const platform::ResourceModule* library, const QString& name, platform::ImageControl& image)
{
    QImage picture;
    if (!library || !library->loadBitmap(name, picture))
        return false;
    image.setPicture(picture);
    return true;
}

}  // namespace media
