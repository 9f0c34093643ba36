#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace platform {

// A fixed-size picture area: draws its picture from the top left corner at
// the picture's own size, never stretched or centred.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    const QImage& picture() const;
    void set_picture(const QImage& picture);
    // A picture made only when it is first needed: windows that are built
    // at start-up and shown later cost nothing until then.
    void set_picture_maker(std::function<QImage()> maker);
    void set_picture_file(const QString& file);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable QImage picture_;
    mutable std::function<QImage()> maker_;
};

}  // namespace platform
