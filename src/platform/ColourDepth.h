#pragma once

class QWidget;

namespace platform {

// Bits per pixel of the screen that shows `window`. The environment variable
// ORBELINE_COLOR_DEPTH, when it holds a number, stands in for the screen's
// own answer, so the low-colour paths can be exercised on any display.
int colour_depth(const QWidget* window);

}  // namespace platform
