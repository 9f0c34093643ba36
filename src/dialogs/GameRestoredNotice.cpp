/*
 * Shows a two-line notice with an OK button and a check box. The state of the box reaches the
 * outside in two ways: as a signal at each click while the window is open, and through
 * show_again() at any time.
 */
#include "dialogs/GameRestoredNotice.h"

#include "platform/DialogLayout.h"
#include "platform/UiFont.h"

#include <QCheckBox>
#include <QPushButton>

GameRestoredNotice::GameRestoredNotice(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("GameRestoredNotice"));
    setFont(platform::ui_font());
    setWindowTitle(tr("The game goes on..."));
    setFixedSize(332, 114);
    move(265, 160);

    platform::place_label(this, tr("Your last game has automatically been loaded. You can turn off this"), {8, 16});
    platform::place_label(this, tr("feature by clicking on \"Settings\" and \"Autosave Game\""), {8, 40});

    auto* ok_button = new QPushButton(tr("OK"), this);
    ok_button->setObjectName(QStringLiteral("okButton"));
    ok_button->setGeometry(232, 80, 89, 25);
    connect(ok_button, &QPushButton::clicked, this, [this] { done(1); });

    dont_tell_again_ = new QCheckBox(tr("don't tell me again"), this);
    dont_tell_again_->setObjectName(QStringLiteral("dontTellAgainBox"));
    dont_tell_again_->setGeometry(8, 80, 201, 17);
    // clicked() comes from the user's action and not from setChecked(), and the box has already
    // switched by then: ticking it emits false, clearing it emits true.
    connect(dont_tell_again_, &QCheckBox::clicked, this, [this] { emit show_again_changed(show_again()); });
    platform::fit_width_to_labels(this, {ok_button});
}

bool GameRestoredNotice::show_again() const
{
    return !dont_tell_again_->isChecked();
}
