#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

// A modal message box with an OK button and the error icon. Clicks and keys
// in its first moments on screen do not answer it.
void show_error_box(QWidget* parent, const QString& caption, const QString& text);

// The same without an icon, for good news.
void show_plain_box(QWidget* parent, const QString& caption, const QString& text);

// Tests see the boxes instead of having them opened; pass an empty function
// to open real boxes again.
using ErrorBoxObserver = std::function<void(const QString& caption, const QString& text)>;
void observe_error_boxes(ErrorBoxObserver next);

}  // namespace platform
