#include "platform/DialogLayout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace platform {

QLabel* placeLabel(QWidget* parent, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, parent);
    label->move(at);
    label->adjustSize();
    return label;
}

void placeLines(QWidget* parent, const QStringList& lines, QPoint first, int spacing)
{
    for (const QString& line : lines) {
        placeLabel(parent, line, first);
        first.ry() += spacing;
    }
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

}  // namespace platform
