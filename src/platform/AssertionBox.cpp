/*
 * Shows a failed assertion in an error box while an application-wide event filter holds back the
 * timers of the rest of the program. The filter lives exactly as long as the box is being shown.
 */
#include "platform/AssertionBox.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {
bool belongs_to(const QObject* receiver, const QWidget* window)
{
    if (!window)
        return false;
    // The native window is not a child of its widget, so the parent walk below would miss it.
    if (receiver == window->windowHandle())
        return true;
    for (const QObject* object = receiver; object; object = object->parent())
        if (object == window)
            return true;
    return false;
}
}  // namespace

void show_assertion_box(const char* message)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())
        || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    const OnlyModalTicks only_the_box;
    show_error_box(nullptr, QStringLiteral("Orbeline"), QString::fromUtf8(message));
}

OnlyModalTicks::OnlyModalTicks()
{
    QCoreApplication::instance()->installEventFilter(this);
}

OnlyModalTicks::~OnlyModalTicks()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool OnlyModalTicks::eventFilter(QObject* receiver, QEvent* event)
{
    // Returning true drops the event; with no modal window open, every timer event is dropped.
    return event->type() == QEvent::Timer && !belongs_to(receiver, QApplication::activeModalWidget());
}

}  // namespace platform
