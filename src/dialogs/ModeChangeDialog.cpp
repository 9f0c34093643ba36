#include "dialogs/ModeChangeDialog.h"

#include "platform/DialogLayout.h"
#include "platform/UiFont.h"

#include <QLabel>
#include <QPushButton>

namespace {
QFont button_font()
{
    QFont font = platform::uiFont();
    font.setPixelSize(16);
    return font;
}
}  // namespace

ModeChangeDialog::ModeChangeDialog(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Confirm1"));
    setFont(platform::uiFont());
    setWindowTitle(QStringLiteral("Are you sure?"));
    setFixedSize(329, 111);

    Label1 = platform::placeLabel(
        this, QStringLiteral("In order to change the game mode, you have to restart the game."), {8, 8});
    Label2 = platform::placeLabel(this, QStringLiteral("Do you really want to do this?"), {80, 32});

    Button1 = new QPushButton(QStringLiteral("Yes"), this);
    Button1->setGeometry(24, 64, 89, 33);
    Button1->setFont(button_font());
    connect(Button1, &QPushButton::clicked, this, &ModeChangeDialog::Button1Click);

    Button2 = new QPushButton(QStringLiteral("No"), this);
    Button2->setGeometry(216, 64, 97, 33);
    Button2->setFont(button_font());
    connect(Button2, &QPushButton::clicked, this, &ModeChangeDialog::Button2Click);
    setTabOrder(Button1, Button2);
    platform::fitWidthToLabels(this, {Button2});
}

void ModeChangeDialog::reject()
{
    done(No);
}

void ModeChangeDialog::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void ModeChangeDialog::FormShow()
{
    if (parentWidget())
        move(parentWidget()->pos() + QPoint(10, 75));
    Button1->setFocus();
}

void ModeChangeDialog::Button1Click()
{
    done(Yes);
}

void ModeChangeDialog::Button2Click()
{
    done(No);
}
