#include "dialogs/GameOverDialog.h"

#include "media/LibraryPictures.h"
#include "platform/DialogLayout.h"
#include "platform/ImageControl.h"
#include "platform/InputGrace.h"
#include "platform/UiFont.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
QFont score_font()
{
    QFont font = platform::uiFont();
    font.setPixelSize(16);
    return font;
}
}  // namespace

GameOverDialog::GameOverDialog(QWidget* owner, LibrarySource library, ScoreSource score)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), library_(std::move(library)),
      score_(std::move(score))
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

    score_label = new QLabel(this);
    score_label->setGeometry(24, 160, 281, 28);
    score_label->setFont(score_font());
    score_label->setAlignment(Qt::AlignCenter);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(104, 204, 129, 37);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &GameOverDialog::hideGO);
    // The window opens by itself the moment the board fills, over the board
    // the player is clicking.
    new platform::InputGrace(this);

    place_at_owner();
    hide();
}

void GameOverDialog::showEvent(QShowEvent* event)
{
    reposition();
    QDialog::showEvent(event);
}

// The library's own picture, if it has one, the score, then the place.
void GameOverDialog::reposition()
{
    media::loadOptionalPicture(library_(), QStringLiteral("game_over"), *go_logo);
    score_label->setText(QStringLiteral("Your score: %1").arg(score_()));
    place_at_owner();
    if (centred_once_)
        return;
    centred_once_ = true;
    platform::centreOnScreen(this);
}

void GameOverDialog::place_at_owner()
{
    if (parentWidget())
        move(parentWidget()->pos());
}

void GameOverDialog::hideGO()
{
    done(1);
}
