#include "platform/MessageBox.h"

#include "platform/InputGrace.h"

#include <QMessageBox>

namespace platform {

namespace {
ErrorBoxObserver& observer()
{
    static ErrorBoxObserver instance;
    return instance;
}

// A box can open by itself in the middle of play (a save that failed after a
// move): the click or key meant for the board must not answer it unseen.
void show_box(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    new InputGrace(&box);
    box.exec();
}
}  // namespace

void show_error_box(QWidget* parent, const QString& caption, const QString& text)
{
    if (observer()) {
        observer()(caption, text);
        return;
    }
    show_box(parent, QMessageBox::Critical, caption, text);
}

void show_plain_box(QWidget* parent, const QString& caption, const QString& text)
{
    if (observer()) {
        observer()(caption, text);
        return;
    }
    show_box(parent, QMessageBox::NoIcon, caption, text);
}

void observe_error_boxes(ErrorBoxObserver next)
{
    observer() = std::move(next);
}

}  // namespace platform
