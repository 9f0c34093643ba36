#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <cstddef>
#include <memory>

class QWidget;
namespace platform {
class ResourceModule;
}

namespace media {

// The current graphics library as the game shows it: pictures by name,
// decoded once and kept. A picture the game cannot do without that the
// library lacks is reported to the player once.
class Theme {
public:
    static constexpr qsizetype kSizedPictures = 2000;

    explicit Theme(std::shared_ptr<platform::ResourceModule> library = {});

    const platform::ResourceModule* library() const { return library_.get(); }
    const std::shared_ptr<platform::ResourceModule>& module() const { return library_; }

    // The picture of that name; a null image when the library lacks it.
    QImage picture(const QString& name) const;
    bool has(const QString& name) const { return !picture(name).isNull(); }
    // The picture of that name at `pixels`: from the smallest of the
    // library's sizes of it that is not smaller (or its largest), scaled
    // smoothly, never pixel-doubled. At its own size it is the picture itself.
    QImage picture(const QString& name, QSize pixels) const;
    // A picture the game needs; the first time one is missing an error box
    // says so over `parent`'s window, and the image is null.
    QImage required(const QString& name, QWidget* parent) const;
    // How many pictures were asked for through required(): what a board view
    // looks up as it draws, for its tests and the benchmarks.
    std::size_t pictures_required() const { return required_; }

private:
    std::shared_ptr<platform::ResourceModule> library_;
    QImage largest_fitting(const QString& name, QSize pixels) const;

    mutable QHash<QString, QImage> pictures_;
    mutable QHash<QString, QImage> sized_;
    mutable QSet<QString> reported_;
    mutable std::size_t required_ = 0;
};

}  // namespace media
