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
    const OnlyModalRuns only_the_box;
    show_error_box(nullptr, QStringLiteral("Orbeline"), QString::fromUtf8(message));
}

OnlyModalRuns::OnlyModalRuns()
{
    QCoreApplication::instance()->installEventFilter(this);
}

OnlyModalRuns::~OnlyModalRuns()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool OnlyModalRuns::eventFilter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Timer:
    case QEvent::SockAct:
    case QEvent::SockClose:
    case QEvent::MetaCall: return !belongs_to(receiver, QApplication::activeModalWidget());
    default: return false;
    }
}

}  // namespace platform
