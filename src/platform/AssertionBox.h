#pragma once

#include <QObject>

namespace platform {

// A failed assertion's text in a message box with the error icon; the
// program installs it as the core's assertion handler, which stops the
// program once the box is closed. Nothing is shown outside the program's
// own thread or without an application of widgets.
void show_assertion_box(const char* message);

// While it lives, only the timers of the modal window on top tick; those of
// every other object are dropped. The assertion box stands over a game that
// went wrong: its next tick must not go on with it, fail again or save it.
// Everything else (the desktop's events, sockets, queued calls) goes on, so
// the box itself works on every platform.
class OnlyModalTicks : public QObject {
public:
    OnlyModalTicks();
    ~OnlyModalTicks() override;
    OnlyModalTicks(const OnlyModalTicks&) = delete;
    OnlyModalTicks& operator=(const OnlyModalTicks&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
