#include "platform/MessageBox.h"

#include <QMessageBox>

namespace platform {

namespace {
ErrorBoxObserver& observer()
{
    static ErrorBoxObserver instance;
    return instance;
}
}  // namespace

void showErrorBox(QWidget* parent, const QString& caption, const QString& text)
{
    if (observer()) {
        observer()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void showPlainBox(QWidget* parent, const QString& caption, const QString& text)
{
    if (observer()) {
        observer()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void observeErrorBoxes(ErrorBoxObserver next)
{
    observer() = std::move(next);
}

}  // namespace platform
