/*
 * Builds a widget whose controls sit at fixed places, without a layout. The three buttons only
 * emit signals; the receiver does the work and, after a count, hands the result back through
 * show_ball_count(). The column of numbers is a picture inside a scroll area, and draw_numbers()
 * supplies the function that makes it instead of painting directly.
 */
#include "windows/DeveloperStrip.h"

#include "engine/BoardGeometry.h"
#include "platform/ImageControl.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {
constexpr int kNumbersWidth = 153;
// One row of 30 for the ball count and one for each of the 81 squares: 82 * 30 = 2460.
constexpr int kNumbersHeight = 2460;
constexpr int kNumberSpacing = 30;
// Wide and tall enough for every control at its place in the client area.
constexpr QSize kStripSize{361, 640};

QPushButton* button(const QString& caption, const char* name, QWidget* parent, const QRect& place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}
}  // namespace

DeveloperStrip::DeveloperStrip(QWidget* parent) : QWidget(parent)
{
    resize(kStripSize);
    QPushButton* add_points = button(QStringLiteral("Button1"), "addPointsButton", this, {280, 560, 65, 49});
    // Click focus keeps this button out of the Tab order, while a click still gives it the
    // keyboard.
    add_points->setFocusPolicy(Qt::ClickFocus);
    connect(add_points, &QPushButton::clicked, this, &DeveloperStrip::add_points_requested);
    QPushButton* mirror = button(QStringLiteral("Mirror"), "mirrorButton", this, {272, 424, 73, 17});
    connect(mirror, &QPushButton::clicked, this, &DeveloperStrip::mirror_requested);
    count_button_ = button(QStringLiteral("Button4"), "countButton", this, {192, 424, 65, 17});
    connect(count_button_, &QPushButton::clicked, this, &DeveloperStrip::count_requested);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("numbersScrollArea"));
    scroll->setGeometry(16, 472, 153, 153);
    auto* contents = new QWidget;
    contents->resize(185, kNumbersHeight);
    numbers_ = new platform::ImageControl(contents);
    numbers_->setObjectName(QStringLiteral("squareNumbers"));
    numbers_->setGeometry(0, -56, kNumbersWidth, kNumbersHeight);
    auto* memo = new QPlainTextEdit(QStringLiteral("Memo1"), contents);
    memo->setGeometry(0, 0, 185, 153);
    // The scroll area takes ownership of contents, which has no parent until here.
    scroll->setWidget(contents);
    // Tab never leaves the board for controls nobody can see.
    for (QWidget* control : std::initializer_list<QWidget*>{mirror, count_button_, scroll, memo})
        control->setFocusPolicy(Qt::NoFocus);
}

void DeveloperStrip::show_ball_count(int count)
{
    count_button_->setText(QString::number(count));
}

void DeveloperStrip::draw_numbers(int ball_count)
{
    // Count and font are captured by value because the maker can run after this call has returned.
    numbers_->set_picture_maker([ball_count, font = font()] {
        QImage canvas(kNumbersWidth, kNumbersHeight, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setFont(font);
        const int ascent = painter.fontMetrics().ascent();
        painter.drawText(0, ascent, QString::number(ball_count));
        // drawText takes the baseline, so adding the ascent puts the text's top at the row's top;
        // square 81 starts at 2430, inside the height of 2460.
        for (int n = 1; n <= board::kSquares; ++n)
            painter.drawText(0, kNumberSpacing * n + ascent, QString::number(n));
        return canvas;
    });
}
