#pragma once

#include <QPoint>
#include <QStringList>
#include <initializer_list>

class QLabel;
class QWidget;

namespace platform {

// A one-line label at a fixed place, as wide as its text.
QLabel* place_label(QWidget* parent, const QString& text, QPoint at);

// Lines of text one below the other, `spacing` pixels apart, from `first`.
void place_lines(QWidget* parent, const QStringList& lines, QPoint first, int spacing);

// Widens a window of fixed size until every label in it ends as far before
// its right edge as the dialogs' texts start after the left one, as the font
// at hand measures the texts; the `right_anchored` controls keep their
// distance to that edge. A window wide enough already stays as it is.
void fit_width_to_labels(QWidget* window, std::initializer_list<QWidget*> right_anchored);

// Puts a window in the middle of the primary screen.
void centre_on_screen(QWidget* window);

// Moves a window to `at`, or as near as it can be while wholly on the screen:
// windows placed beside the main window must not hang off the screen's edge.
void place_on_screen(QWidget* window, QPoint at);

}  // namespace platform
