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
    if (maker_)
        picture_ = std::exchange(maker_, nullptr)();
    return picture_;
}

void ImageControl::setPicture(const QImage& picture)
{
    picture_ = picture;
    maker_ = nullptr;
    update();
}

void ImageControl::setPictureMaker(std::function<QImage()> maker)
{
    maker_ = std::move(maker);
    update();
}

void ImageControl::setPictureFile(const QString& file)
{
    setPictureMaker([file] { return QImage(file); });
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (picture().isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture());
}

}  // namespace platform
