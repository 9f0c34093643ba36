#include "media/Theme.h"

#include "platform/MessageBox.h"
#include "platform/ResourceModule.h"

#include <QWidget>

namespace media {

Theme::Theme(std::shared_ptr<platform::ResourceModule> library) : library_(std::move(library))
{}

QImage Theme::picture(const QString& name) const
{
    const QString key = name.toLower();
    const auto known = pictures_.constFind(key);
    if (known != pictures_.constEnd())
        return *known;
    QImage decoded;
    if (library_)
        library_->loadBitmap(name, decoded);
    pictures_.insert(key, decoded);
    return decoded;
}

// A missing animation frame would otherwise open a new box at every tick.
bool Theme::require(const QString& name, QWidget* parent) const
{
    if (has(name))
        return true;
    if (!reported_.contains(name.toLower())) {
        reported_.insert(name.toLower());
        platform::showErrorBox(parent ? parent->window() : nullptr, QStringLiteral("Error... sorry..."),
                               QStringLiteral("Error #1 occured. Please inform the game's author."));
    }
    return false;
}

}  // namespace media
