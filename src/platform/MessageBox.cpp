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
void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    new InputGrace(&box);
    box.exec();
}
}  // namespace

void showErrorBox(QWidget* parent, const QString& caption, const QString& text)
{
    if (observer()) {
        observer()(caption, text);
        return;
    }
    showBox(parent, QMessageBox::Critical, caption, text);
}

void showPlainBox(QWidget* parent, const QString& caption, const QString& text)
{
    if (observer()) {
        observer()(caption, text);
        return;
    }
    showBox(parent, QMessageBox::NoIcon, caption, text);
}

void observeErrorBoxes(ErrorBoxObserver next)
{
    observer() = std::move(next);
}

}  // namespace platform
