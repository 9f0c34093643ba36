#include "dialogs/ModeChangeDialog.h"

#include "platform/DialogLayout.h"
#include "platform/UiFont.h"

#include <QPushButton>

namespace {
QPushButton* answer_button(const QString& caption, const char* name, QWidget* parent, const QRect& place)
{
    QFont font = platform::uiFont();
    font.setPixelSize(16);
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setFont(font);
    return button;
}
}  // namespace

ModeChangeDialog::ModeChangeDialog(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ModeChangeDialog"));
    setFont(platform::uiFont());
    setWindowTitle(QStringLiteral("Are you sure?"));
    setFixedSize(329, 111);

    platform::placeLabel(this, QStringLiteral("In order to change the game mode, you have to restart the game."),
                         {8, 8});
    platform::placeLabel(this, QStringLiteral("Do you really want to do this?"), {80, 32});

    yes_button_ = answer_button(QStringLiteral("Yes"), "yesButton", this, {24, 64, 89, 33});
    connect(yes_button_, &QPushButton::clicked, this, [this] { done(Yes); });
    QPushButton* no_button = answer_button(QStringLiteral("No"), "noButton", this, {216, 64, 97, 33});
    connect(no_button, &QPushButton::clicked, this, [this] { done(No); });
    setTabOrder(yes_button_, no_button);
    platform::fitWidthToLabels(this, {no_button});
}

bool ModeChangeDialog::confirmed()
{
    return exec() == Yes;
}

void ModeChangeDialog::reject()
{
    done(No);
}

void ModeChangeDialog::showEvent(QShowEvent* event)
{
    if (parentWidget())
        move(parentWidget()->pos() + QPoint(10, 75));
    yes_button_->setFocus();
    QDialog::showEvent(event);
}
