#pragma once

#include <QPoint>
#include <QStringList>

class QLabel;
class QWidget;

namespace platform {

// A one-line label at a fixed place, as wide as its text.
QLabel* placeLabel(QWidget* parent, const QString& text, QPoint at);

// Lines of text one below the other, `spacing` pixels apart, from `first`.
void placeLines(QWidget* parent, const QStringList& lines, QPoint first, int spacing);

// Puts a window in the middle of the primary screen.
void centreOnScreen(QWidget* window);

// Moves a window to `at`, or as near as it can be while wholly on the screen:
// windows placed beside the main window must not hang off the screen's edge.
void placeOnScreen(QWidget* window, QPoint at);

}  // namespace platform
