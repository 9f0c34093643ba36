/*
 * Builds a fixed-size modal window once and reuses it for each game's end. show_end writes the
 * score and blocks in exec, whose show event refreshes the picture and position before the player
 * sees them, and the OK button's done ends the wait.
 */
#include "dialogs/GameOverDialog.h"

#include "engine/LibraryNames.h"
#include "media/LibraryPictures.h"
#include "platform/ImageControl.h"
#include "platform/InputGrace.h"
#include "platform/UiFont.h"
#include "protocol/CoreText.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
QFont score_font()
{
    QFont font = platform::ui_font();
    font.setPixelSize(16);
    return font;
}
}  // namespace

GameOverDialog::GameOverDialog(QWidget* owner, Library library)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), library_(std::move(library))
{
    setObjectName(QStringLiteral("GameOverDialog"));
    setFont(platform::ui_font());
    setWindowTitle(QStringLiteral(" "));
    setFixedSize(319, 257);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(24, 24, 281, 121);

    // Created after the frame, its sibling, so it is drawn on top; it sits 8 pixels inside the
    // frame's left and right edges (24 + 281 = 305 against 32 + 265 = 297).
    picture_ = new platform::ImageControl(this);
    picture_->setObjectName(QStringLiteral("gameOverPicture"));
    picture_->setGeometry(32, 32, 265, 103);
    picture_->set_picture_file(QStringLiteral(":/builtin/go_logo.png"));

    score_label_ = new QLabel(this);
    score_label_->setObjectName(QStringLiteral("scoreLabel"));
    score_label_->setGeometry(24, 160, 281, 28);
    score_label_->setFont(score_font());
    score_label_->setAlignment(Qt::AlignCenter);

    auto* ok_button = new QPushButton(tr("OK"), this);
    ok_button->setObjectName(QStringLiteral("okButton"));
    ok_button->setGeometry(104, 204, 129, 37);
    ok_button->setDefault(true);
    connect(ok_button, &QPushButton::clicked, this, [this] { done(1); });
    new platform::InputGrace(this);

    place_at_owner();
    hide();
}

void GameOverDialog::show_end(int score)
{
    // The text must be set first, since exec returns only once the window is closed.
    score_label_->setText(tr("Your score: %1").arg(score));
    exec();
}

// The library's own picture, if it has one, then the place.
void GameOverDialog::showEvent(QShowEvent* event)
{
    // The library is asked for at every showing, so a change between games is picked up; library_
    // must hold a callable.
    media::load_optional_picture(library_(), core_text::to_qt(library_names::kGameOver), *picture_);
    place_at_owner();
    QDialog::showEvent(event);
}

void GameOverDialog::place_at_owner()
{
    // Without an owner the window keeps its position.
    if (parentWidget())
        move(parentWidget()->pos());
}
