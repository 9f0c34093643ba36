/*
 * Helpers that place labels in dialogs and windows on screens. A dialog first places its labels,
 * then calls fit_width_to_labels, which measures them as they stand.
 */
#include "platform/DialogLayout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>

namespace platform {

namespace {
constexpr int kTextMargin = 8;
}  // namespace

QLabel* place_label(QWidget* parent, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, parent);
    label->move(at);
    label->adjustSize();
    return label;
}

void place_lines(QWidget* parent, const QStringList& lines, QPoint first, int spacing)
{
    for (const QString& line : lines) {
        place_label(parent, line, first);
        // The point is a copy, so the caller's stays unchanged.
        first.ry() += spacing;
    }
}

void fit_width_to_labels(QWidget* window, std::initializer_list<QWidget*> right_anchored)
{
    int needed = window->width();
    // mapTo also gives labels nested in panels a position relative to the window.
    for (const QLabel* label : window->findChildren<QLabel*>())
        needed = std::max(needed, label->mapTo(window, QPoint(label->width(), 0)).x() + kTextMargin);
    // In a window 300 wide, a label ending at 310 needs 318, so right-anchored controls move by
    // 18.
    const int growth = needed - window->width();
    if (growth <= 0)
        return;
    window->setFixedSize(needed, window->height());
    for (QWidget* control : right_anchored)
        control->move(control->x() + growth, control->y());
}

void place_on_screen(QWidget* window, QPoint at)
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (screen == nullptr)
        screen = window->screen();
    if (screen == nullptr) {
        window->move(at);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    // On an area from 0 to 1919, a window 400 wide asked for at 1700 goes to 1520. One wider than
    // the area goes to the left edge: the inner max keeps the upper bound from falling below the
    // lower, which clamp requires.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    window->move(at);
}

void centre_on_screen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

}  // namespace platform
