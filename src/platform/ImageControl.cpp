/*
 * Draws an image unscaled at the widget's top left corner. A maker can stand in for the image and
 * runs when picture() is first called, as painting does.
 */
#include "platform/ImageControl.h"

#include <QPainter>
#include <utility>

namespace platform {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

const QImage& ImageControl::picture() const
{
    // Cleared before it runs, so a maker runs once even if its image is null.
    if (maker_)
        picture_ = std::exchange(maker_, nullptr)();
    return picture_;
}

void ImageControl::set_picture(const QImage& picture)
{
    picture_ = picture;
    // A maker left waiting would replace this picture at the next paint.
    maker_ = nullptr;
    update();
}

void ImageControl::set_picture_maker(std::function<QImage()> maker)
{
    maker_ = std::move(maker);
    update();
}

void ImageControl::set_picture_file(const QString& file)
{
    set_picture_maker([file] { return QImage(file); });
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (picture().isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture());
}

}  // namespace platform
