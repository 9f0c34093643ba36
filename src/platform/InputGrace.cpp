/*
 * Swallows mouse and key presses sent to a window and its controls until the grace time has passed
 * since it was last shown. The filter is a child of the window and is deleted with it.
 */
#include "platform/InputGrace.h"

#include <QEvent>
#include <QWidget>

namespace platform {

namespace {
bool is_press(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress;
}
}  // namespace

InputGrace::InputGrace(QWidget* window, std::chrono::milliseconds grace)
    : QObject(window), window_(window), grace_(grace)
{
    window->installEventFilter(this);
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(this);
}

// Only presses are held back: a release whose press was ignored does nothing.
bool InputGrace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Show)
        shown_.start();
    return is_press(event->type()) && settling();
}

bool InputGrace::settling() const
{
    // Before the first show the timer is invalid, and no press is held back.
    return shown_.isValid() && shown_.elapsed() < grace_.count();
}

}  // namespace platform
