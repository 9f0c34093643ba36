/*
 * Shows the game-over picture in a small fixed window with one button. The constructor builds it
 * hidden; each show event then fetches the library's picture and sets the position before the base
 * class handles the event, and the button ends the dialog with result 1.
 */
#include "dialogs/Tgame_over.h"

#include "media/LibraryPictures.h"
#include "platform/DialogLayout.h"
#include "platform/ImageControl.h"
#include "platform/InputGrace.h"
#include "platform/UiFont.h"

#include <QFrame>
#include <QPushButton>

Tgame_over::Tgame_over(QWidget* owner, LibrarySource library)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), library_(std::move(library))
{
    setObjectName(QStringLiteral("game_over"));
    setFont(platform::uiFont());
    setWindowTitle(QStringLiteral(" "));
    setFixedSize(319, 257);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(24, 24, 281, 121);

    go_logo = new platform::ImageControl(this);
    go_logo->setGeometry(32, 32, 265, 103);
    go_logo->setPictureFile(QStringLiteral(":/builtin/go_logo.png"));

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(104, 204, 129, 37);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &Tgame_over::hideGO);
    // The window opens by itself the moment the board fills, over the board
    // the player is clicking.
    new platform::InputGrace(this);

    place_at_owner();
    hide();
}

void Tgame_over::showEvent(QShowEvent* event)
{
    reposition();
    QDialog::showEvent(event);
}

// The library's own picture, if it has one, then the place.
void Tgame_over::reposition()
{
    // library_ is called anew at every showing, so the picture follows whichever library it
    // returns then.
    media::loadOptionalPicture(library_(), QStringLiteral("game_over"), *go_logo);
    place_at_owner();
    // The centring comes after place_at_owner and overrides it, once per dialog object.
    if (centred_once_)
        return;
    centred_once_ = true;
    platform::centreOnScreen(this);
}

void Tgame_over::place_at_owner()
{
    // Without an owner the window stays where it is.
    if (parentWidget())
        move(parentWidget()->pos());
}

void Tgame_over::hideGO()
{
    done(1);
}
