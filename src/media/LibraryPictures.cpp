/*
 * Names the pictures and sounds a graphics library must hold and checks a library against those
 * lists. The names are built from the constants and helpers of library_names, so a change there
 * changes what is demanded. The check goes through the pictures first, then the sounds, and stops
 * at the first fault.
 */
#include "media/LibraryPictures.h"

#include "engine/LibraryNames.h"
#include "platform/ImageControl.h"
#include "platform/ResourceModule.h"
#include "protocol/CoreText.h"

#include <QCoreApplication>
#include <QImage>

namespace media {

bool load_optional_picture(const platform::ResourceModule* library, const QString& name, platform::ImageControl& image)
{
    // Decoding goes into a local image, so a failed load leaves the control's old picture in
    // place.
    QImage picture;
    if (!library || !library->load_bitmap(name, picture))
        return false;
    image.set_picture(picture);
    return true;
}

QString scaled_picture(const QString& name, int factor)
{
    return core_text::to_qt(library_names::scaled(core_text::from_qt(name), factor));
}

QStringList required_pictures()
{
    using namespace library_names;
    // The list is built on the first call and shared by later ones.
    static const QStringList kNames = [] {
        QStringList list{QString::fromLatin1(kEmpty)};
        const auto all_frames = [&list](const char* prefix) {
            for (int number = kFirstFrame; number <= kLastFrame; ++number)
                list << core_text::to_qt(frame(prefix, number));
        };
        for (int colour = kFirstColour; colour <= kLastColour; ++colour)
            all_frames(kColours[colour]);
        for (const char* special : kSpecials)
            all_frames(special);
        // Dynamite frames are required only at the numbers in kBlastFrames, not over the whole
        // frame range.
        for (const int number : kBlastFrames)
            list << core_text::to_qt(frame(kDynamite, number));
        for (int d = 0; d <= 9; ++d)
            list << core_text::to_qt(digit(d));
        return list;
    }();
    return kNames;
}

QStringList required_sounds()
{
    QStringList names;
    for (const char* name : library_names::kSounds)
        names << core_text::to_qt(name);
    return names;
}

QString first_unusable_resource(const platform::ResourceModule& library)
{
    QImage picture;
    for (const QString& name : required_pictures()) {
        // Asking for presence first lets a failed load below be reported as damage.
        if (!library.has_bitmap(name))
            return QCoreApplication::translate("LibraryPictures", "its picture \"%1\" is missing").arg(name);
        if (!library.load_bitmap(name, picture))
            return QCoreApplication::translate("LibraryPictures", "its picture \"%1\" is damaged").arg(name);
    }
    for (const QString& name : required_sounds()) {
        const std::optional<QByteArray> wave = library.wave(name);
        if (!wave)
            return QCoreApplication::translate("LibraryPictures", "its sound \"%1\" is missing").arg(name);
        // A wave file starts with "RIFF", four bytes of size, then "WAVE" at offset 8; data cut
        // off before byte 12 fails the comparison too.
        if (!wave->startsWith("RIFF") || wave->mid(8, 4) != "WAVE")
            return QCoreApplication::translate("LibraryPictures", "its sound \"%1\" is damaged").arg(name);
    }
    return {};
}

}  // namespace media
