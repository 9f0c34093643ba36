// The developer strip of the main window: it lies below the client area the
// window shows, so players never see it.
#include "main/MainWindow.h"

#include "engine/Game.h"
#include "platform/ImageControl.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {
constexpr int kNumbersWidth = 153;
constexpr int kNumbersHeight = 2460;
constexpr int kNumberSpacing = 30;
}  // namespace

void MainWindow::build_developer_controls()
{
    QWidget* client = centralWidget();
    Button1 = new QPushButton(QStringLiteral("Button1"), client);
    Button1->setGeometry(280, 560, 65, 49);
    Button1->setFocusPolicy(Qt::ClickFocus);
    connect(Button1, &QPushButton::clicked, this, &MainWindow::force_check);

    Button3 = new QPushButton(QStringLiteral("Mirror"), client);
    Button3->setGeometry(272, 424, 73, 17);
    connect(Button3, &QPushButton::clicked, this, &MainWindow::Button3Click);

    Button4 = new QPushButton(QStringLiteral("Button4"), client);
    Button4->setGeometry(192, 424, 65, 17);
    connect(Button4, &QPushButton::clicked, this, &MainWindow::Button4Click);

    ScrollBox1 = new QScrollArea(client);
    ScrollBox1->setGeometry(16, 472, 153, 153);
    auto* contents = new QWidget;
    contents->resize(185, kNumbersHeight);
    Image1 = new platform::ImageControl(contents);
    Image1->setGeometry(0, -56, kNumbersWidth, kNumbersHeight);
    Memo1 = new QPlainTextEdit(QStringLiteral("Memo1"), contents);
    Memo1->setGeometry(0, 0, 185, 153);
    ScrollBox1->setWidget(contents);
    // Tab never leaves the board for controls nobody can see.
    for (QWidget* control : std::initializer_list<QWidget*>{Button3, Button4, ScrollBox1, Memo1})
        control->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::force_check()
{
    engine->add_points(6);
}

void MainWindow::Button3Click()
{
    engine->mirror_board();
}

void MainWindow::Button4Click()
{
    engine->ball_count = engine->count_balls();
    Button4->setText(QString::number(engine->ball_count));
}

// The ball count at the top, then the numbers 1 to 81 one below the other;
// drawn when the hidden strip is first looked at.
void MainWindow::draw_developer_numbers()
{
    Image1->setPictureMaker([count = engine->ball_count, font = font()] {
        QImage canvas(kNumbersWidth, kNumbersHeight, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setFont(font);
        const int ascent = painter.fontMetrics().ascent();
        painter.drawText(0, ascent, QString::number(count));
        for (int n = 1; n <= board::kSquares; ++n)
            painter.drawText(0, kNumberSpacing * n + ascent, QString::number(n));
        return canvas;
    });
}
