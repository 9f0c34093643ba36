/*
 * Asks whether to change the game mode and reduces every way of closing to one of two results. The
 * buttons end the dialog with kYes or kNo, reject() turns a dismissal into kNo, and confirmed()
 * compares the result of exec() with kYes.
 */
#include "dialogs/ModeChangeDialog.h"

#include "platform/DialogLayout.h"
#include "platform/UiFont.h"

#include <QPushButton>

namespace {
QPushButton* answer_button(const QString& caption, const char* name, QWidget* parent, const QRect& place)
{
    // The size is set in pixels on a copy of the interface font, so only the two answers are
    // larger than the rest.
    QFont font = platform::ui_font();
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
    setFont(platform::ui_font());
    setWindowTitle(tr("Are you sure?"));
    setFixedSize(329, 111);

    platform::place_label(this, tr("In order to change the game mode, you have to restart the game."), {8, 8});
    platform::place_label(this, tr("Do you really want to do this?"), {80, 32});

    yes_button_ = answer_button(tr("Yes"), "yesButton", this, {24, 64, 89, 33});
    connect(yes_button_, &QPushButton::clicked, this, [this] { done(kYes); });
    QPushButton* no_button = answer_button(tr("No"), "noButton", this, {216, 64, 97, 33});
    connect(no_button, &QPushButton::clicked, this, [this] { done(kNo); });
    setTabOrder(yes_button_, no_button);
    platform::fit_width_to_labels(this, {no_button});
}

bool ModeChangeDialog::confirmed()
{
    return exec() == kYes;
}

void ModeChangeDialog::reject()
{
    // QDialog's own reject() would end with 0, which is neither of the two answers.
    done(kNo);
}

void ModeChangeDialog::showEvent(QShowEvent* event)
{
    if (parentWidget())
        move(parentWidget()->pos() + QPoint(10, 75));
    // Set at each showing, because the focus may still be on "No" from the last time.
    yes_button_->setFocus();
    QDialog::showEvent(event);
}
