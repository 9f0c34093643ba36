#pragma once

#include <QImage>
#include <QWidget>

namespace platform {

// A fixed-size picture area: draws its picture from the top left corner at
// the picture's own size, never stretched or centred. A left-button press
// and release on it is a click.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

    virtual void Click();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool pressed_ = false;
};

}  // namespace platform
