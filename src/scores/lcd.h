#pragma once

#include "engine/Stack.h"

#include <functional>
#include <memory>

class QWidget;
namespace platform {
class ImageControl;
class ResourceModule;
}  // namespace platform

// The score display, and the only holder of the score: a row of digit
// pictures "lcd0".."lcd9" loaded from the current graphics library at every redraw.
class lcd {
public:
    using LibrarySource = std::function<const platform::ResourceModule*()>;

    lcd(QWidget* parent, LibrarySource library, int value, int digits, int left, int top, int digit_width, int height);
    ~lcd();
    lcd(const lcd&) = delete;
    lcd& operator=(const lcd&) = delete;

    void set_value(int v);
    int get_value() const { return value; }
    void refresh_digits();
    void show_digit(int d, platform::ImageControl* image);

    // The digit image of place k, counted from the left starting at 1.
    platform::ImageControl* place(int k) const { return images->at(k); }

private:
    int value;
    int digits;
    int left;
    int top;
    int digit_width;
    int height;
    std::unique_ptr<Stack<platform::ImageControl*>> images;
    QWidget* parent;
    LibrarySource library;
};
