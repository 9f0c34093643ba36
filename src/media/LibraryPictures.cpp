#include "media/LibraryPictures.h"

#include "platform/ImageControl.h"
#include "platform/MessageBox.h"
#include "platform/ResourceModule.h"

#include <QSet>

namespace media {

namespace {
QSet<QString>& reportedNames()
{
    static QSet<QString> names;
    return names;
}

void reportMissing(const QString& name, QWidget* parent)
{
    if (reportedNames().contains(name.toLower()))
        return;
    reportedNames().insert(name.toLower());
    platform::showErrorBox(parent ? parent->window() : nullptr, QStringLiteral("Error... sorry..."),
                           QStringLiteral("Error #1 occured. Please inform the game's author."));
}
}  // namespace

bool loadOptionalPicture(const platform::ResourceModule* library, const QString& name, platform::ImageControl& image)
{
    QImage picture;
    if (!library || !library->loadBitmap(name, picture))
        return false;
    image.setPicture(picture);
    return true;
}

bool loadRequiredPicture(const platform::ResourceModule* library, const QString& name, platform::ImageControl& image)
{
    if (loadOptionalPicture(library, name, image))
        return true;
    reportMissing(name, &image);
    return false;
}

void forgetReportedPictures()
{
    reportedNames().clear();
}

}  // namespace media
