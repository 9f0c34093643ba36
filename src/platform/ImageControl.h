#pragma once

#include <QImage>
#include <QWidget>

namespace platform {

// A fixed-size picture area: draws its picture from the top left corner at
// the picture's own size, never stretched or centred.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace platform
