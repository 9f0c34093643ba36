/*
 * Looks pictures up in the library and remembers the results, in one cache for pictures at their
 * own size and another for those scaled to a requested size. A scaled request picks its source
 * through largest_fitting, which itself goes through the first cache. The caches are mutable, so
 * even const lookups change them.
 */
#include "media/Theme.h"

#include "engine/LibraryNames.h"
#include "media/LibraryPictures.h"
#include "platform/MessageBox.h"
#include "platform/ResourceModule.h"

#include <QCoreApplication>
#include <QWidget>

namespace media {

Theme::Theme(std::shared_ptr<platform::ResourceModule> library) : library_(std::move(library))
{}

QImage Theme::picture(const QString& name) const
{
    // Keys are in lower case, so spellings that differ only in case share one entry.
    const QString key = name.toLower();
    const auto known = pictures_.constFind(key);
    if (known != pictures_.constEnd())
        return *known;
    QImage decoded;
    if (library_)
        library_->load_bitmap(name, decoded);
    // A null image is stored too, so a missing picture is not looked for again.
    pictures_.insert(key, decoded);
    return decoded;
}

QImage Theme::picture(const QString& name, QSize pixels) const
{
    // The size is part of the key, as in "red0007@60x60".
    const QString key = QStringLiteral("%1@%2x%3").arg(name.toLower()).arg(pixels.width()).arg(pixels.height());
    const auto known = sized_.constFind(key);
    if (known != sized_.constEnd())
        return *known;
    QImage source = largest_fitting(name, pixels);
    if (!source.isNull() && source.size() != pixels)
        source = source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Every resize asks for new sizes; the old ones are not wanted again soon.
    if (sized_.size() > kSizedPictures)
        sized_.clear();
    sized_.insert(key, source);
    return source;
}

// Tries the plain picture, then the larger variants in the order of kLargerFactors, and stops at
// the first that covers both dimensions. For a 40x40 picture wanted at 60x60, an 80x80 variant
// ends the search; if none is large enough, the last one found is used.
QImage Theme::largest_fitting(const QString& name, QSize pixels) const
{
    QImage best = picture(name);
    if (!best.isNull() && best.width() >= pixels.width() && best.height() >= pixels.height())
        return best;
    for (const int factor : library_names::kLargerFactors) {
        const QImage candidate = picture(media::scaled_picture(name, factor));
        if (candidate.isNull())
            continue;
        best = candidate;
        if (candidate.width() >= pixels.width() && candidate.height() >= pixels.height())
            break;
    }
    return best;
}

// A missing animation frame would otherwise open a new box at every tick.
QImage Theme::required(const QString& name, QWidget* parent) const
{
    ++required_;
    QImage found = picture(name);
    if (!found.isNull())
        return found;
    if (!reported_.contains(name.toLower())) {
        // Noted before the box opens, so another request for this name while it is open adds no
        // second box.
        reported_.insert(name.toLower());
        platform::show_error_box(
            parent ? parent->window() : nullptr, QCoreApplication::translate("Theme", "Error... sorry..."),
            QCoreApplication::translate("Theme", "Error #1 occured. Please inform the game's author."));
    }
    return found;
}

}  // namespace media
