/*
 * Plays a recorded game on a board view, with buttons, a slider and keys to steer it. Each watch()
 * makes a ReplayPlayer, which is handed this window as its ReplayView; until then there is no
 * player, and the commands do nothing. Buttons, slider and keys end in the same few commands,
 * which pass the request to the player. What is shown comes the other way: position_changed()
 * reads the player's state afresh into labels, buttons and slider. A record the player finds
 * unwatchable gets its refusal text in place of board and controls.
 */
#include "windows/ReplayWindow.h"

#include "board/BoardView.h"
#include "board/NextCaption.h"
#include "engine/Game.h"
#include "platform/UiFont.h"
#include "session/ReplayPlayer.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The moves Page Up and Page Down go back and on.
constexpr int kMovesPerPage = 10;

// Speeds run from 1 to 3; 1, like any number not listed, reads as "Normal".
QString speed_name(int speed)
{
    switch (speed) {
    case 2: return ReplayWindow::tr("Fast", "speed");
    case 3: return ReplayWindow::tr("Lightning", "speed");
    default: return ReplayWindow::tr("Normal", "speed");
    }
}
}  // namespace

ReplayWindow::ReplayWindow(QWidget* parent, std::shared_ptr<platform::ResourceModule> library, int speed,
                           SoundPlayer play_sound)
    : QWidget(parent, Qt::Window), theme_(std::move(library)), play_sound_(std::move(play_sound)), speed_(speed)
{
    setObjectName(QStringLiteral("ReplayWindow"));
    setFont(platform::ui_font());
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    setPalette(silver);
    setAutoFillBackground(true);
    // The window takes the keys itself: no button or square answers Space or an arrow.
    setFocusPolicy(Qt::StrongFocus);
    board_view_ = new BoardView(this);
    board_view_->setObjectName(QStringLiteral("boardView"));
    board_view_->setFocusPolicy(Qt::NoFocus);
    board_view_->set_standard_cursor(true);
    // The parameter `library` has been given up to theme_ in the initialiser list, so the library
    // must be asked for there.
    board_view_->set_next_caption(next_caption_sizes(theme_.library()));
    refusal_ = new QLabel(this);
    refusal_->setObjectName(QStringLiteral("refusalLabel"));
    refusal_->setWordWrap(true);
    refusal_->setAlignment(Qt::AlignCenter);
    refusal_->setMargin(16);
    // Has to come before the layout and show_refusal(), which both use controls_.
    build_controls();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    // Board and refusal have the same stretch, but only one is visible at a time, and a hidden
    // widget takes no room in the layout.
    column->addWidget(board_view_, 1);
    column->addWidget(refusal_, 1);
    column->addWidget(controls_);
    show_refusal(false);
}

ReplayWindow::~ReplayWindow() = default;

void ReplayWindow::build_controls()
{
    // Made first, because add_button() gives every button this parent.
    controls_ = new QWidget(this);
    position_ = new QLabel(controls_);
    position_->setObjectName(QStringLiteral("positionLabel"));
    speed_shown_ = new QLabel(controls_);
    speed_shown_->setObjectName(QStringLiteral("speedLabel"));
    speed_shown_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* labels = new QHBoxLayout;
    labels->addWidget(position_, 1);
    labels->addWidget(speed_shown_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    back_ = add_button(tr("< Back"), "backButton", &ReplayWindow::step_back);
    pause_ = add_button(tr("Pause"), "pauseButton", &ReplayWindow::toggle_pause);
    forward_ = add_button(tr("Forward >"), "forwardButton", &ReplayWindow::step_forward);
    slower_ = add_button(tr("Slower"), "slowerButton", &ReplayWindow::slower);
    faster_ = add_button(tr("Faster"), "fasterButton", &ReplayWindow::faster);
    // Wide enough for both its texts, so that the row stays put as it changes.
    pause_->setText(tr("Play"));
    const int play_width = pause_->sizeHint().width();
    pause_->setText(tr("Pause"));
    pause_->setMinimumWidth(std::max(play_width, pause_->sizeHint().width()));
    for (QToolButton* button : {back_, pause_, forward_})
        buttons->addWidget(button);
    buttons->addStretch(1);
    for (QToolButton* button : {slower_, faster_})
        buttons->addWidget(button);
    auto* moves = new QHBoxLayout;
    moves->setSpacing(4);
    start_ = add_button(tr("|< Start"), "startButton", &ReplayWindow::go_to_start);
    end_ = add_button(tr("End >|"), "endButton", &ReplayWindow::go_to_end);
    moves_ = new QSlider(Qt::Horizontal, controls_);
    moves_->setObjectName(QStringLiteral("moveSlider"));
    moves_->setAccessibleName(tr("Move"));
    moves_->setFocusPolicy(Qt::NoFocus);
    // valueChanged also fires when the program moves the handle, not only the player;
    // position_changed() therefore blocks it while it sets the slider.
    connect(moves_, &QSlider::valueChanged, this, &ReplayWindow::go_to);
    moves->addWidget(start_);
    moves->addWidget(moves_, 1);
    moves->addWidget(end_);
    auto* rows = new QVBoxLayout(controls_);
    rows->setContentsMargins(6, 4, 6, 0);
    rows->addLayout(labels);
    rows->addLayout(moves);
    rows->addLayout(buttons);
}

// The button is connected but not yet in a layout: build_controls() places it in its row.
QToolButton* ReplayWindow::add_button(const QString& text, const char* name, void (ReplayWindow::*command)())
{
    // Tool buttons take the width of their text, so that the controls fit
    // under the board at its own size.
    auto* button = new QToolButton(controls_);
    button->setText(text);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, command);
    return button;
}

void ReplayWindow::watch(const GameRecord& record, const QString& name)
{
    setWindowTitle(tr("Watch: %1, %2 points").arg(name).arg(record.score));
    player_ = std::make_unique<ReplayPlayer>(record, speed_, static_cast<ReplayView&>(*this));
    connect(player_.get(), &ReplayPlayer::shown_changed, board_view_, &BoardView::game_changed);
    // Needs the new player, since the refusal text comes from it.
    show_refusal(!player_->watchable());
    // The board view works on a pointer to the player's game, so a new player means handing it
    // over again before play starts.
    game_replaced();
    if (player_->watchable())
        player_->resume();
    position_changed();
}

// The player is read only when `refused` is true, which lets the constructor call this with false
// before any player exists.
void ReplayWindow::show_refusal(bool refused)
{
    refusal_->setText(refused ? player_->refusal() : QString());
    refusal_->setVisible(refused);
    board_view_->setVisible(!refused);
    controls_->setVisible(!refused);
}

// Empty also while the window itself is not on the screen, as isVisible() is false for a child of
// a hidden window.
QString ReplayWindow::refusal_shown() const
{
    return refusal_->isVisible() ? refusal_->text() : QString();
}

void ReplayWindow::play_sound(Sound sound)
{
    if (play_sound_)
        play_sound_(sound);
}

void ReplayWindow::game_replaced()
{
    board_view_->show_game(&player_->game(), &theme_);
}

void ReplayWindow::position_changed()
{
    if (!player_ || !player_->watchable())
        return;
    QString position = tr("Move %1 of %2").arg(player_->moves_played()).arg(player_->move_count());
    // The end is tested before the pause, so a finished replay reads "Move 40 of 40, the end" even
    // if it is paused as well.
    if (player_->finished())
        position += tr(", the end");
    else if (player_->paused())
        position += tr(", paused");
    position_->setText(position);
    speed_shown_->setText(tr("Speed: ") + speed_name(player_->speed()));
    pause_->setText(player_->paused() ? tr("Play") : tr("Pause"));
    pause_->setEnabled(!player_->finished());
    forward_->setEnabled(!player_->finished());
    // During the first move the count can still be 0, yet there is something to go back on.
    back_->setEnabled(player_->moves_played() > 0 || player_->move_under_way());
    slower_->setEnabled(player_->speed() > 1);
    faster_->setEnabled(player_->speed() < 3);
    start_->setEnabled(back_->isEnabled());
    end_->setEnabled(!player_->finished());
    // The handle stays where the player drags it until it is let go.
    if (!moves_->isSliderDown()) {
        // Without this, setting the slider would call go_to() and turn a mere display update into
        // a jump.
        const QSignalBlocker quiet(moves_);
        // The range goes first because setValue() cuts to it: a new slider ends at 99, so move 120
        // of 250 would show as 99.
        moves_->setRange(0, player_->move_count());
        moves_->setValue(player_->moves_played());
    }
}

// Keys still arrive when a refusal has hidden the buttons, so the command checks for a watchable
// record itself.
void ReplayWindow::toggle_pause()
{
    if (player_ && player_->watchable())
        player_->toggle_pause();
}

void ReplayWindow::step_forward()
{
    if (player_ && player_->watchable())
        player_->step_forward();
}

void ReplayWindow::step_back()
{
    if (player_ && player_->watchable())
        player_->step_back();
}

void ReplayWindow::go_to_start()
{
    go_to(0);
}

void ReplayWindow::go_to_end()
{
    if (player_)
        go_to(player_->move_count());
}

// The target is not limited here: Page Up at move 4 asks the player for move -6, and Page Down at
// move 35 of 40 for move 45.
void ReplayWindow::go_by(int moves)
{
    if (player_)
        go_to(player_->moves_played() + moves);
}

// Also the slider's slot: dragging the handle lands here with each new value.
void ReplayWindow::go_to(int moves)
{
    if (player_ && player_->watchable())
        player_->go_to(moves);
}

void ReplayWindow::faster()
{
    if (player_ && player_->watchable())
        player_->faster();
}

void ReplayWindow::slower()
{
    if (player_ && player_->watchable())
        player_->slower();
}

void ReplayWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space: toggle_pause(); break;
    case Qt::Key_Right: step_forward(); break;
    case Qt::Key_Left: step_back(); break;
    case Qt::Key_PageDown: go_by(kMovesPerPage); break;
    case Qt::Key_PageUp: go_by(-kMovesPerPage); break;
    case Qt::Key_Home: go_to_start(); break;
    case Qt::Key_End: go_to_end(); break;
    // On many keyboards plus is Shift with the equals key, so the bare key works too.
    case Qt::Key_Plus:
    case Qt::Key_Equal: faster(); break;
    case Qt::Key_Minus: slower(); break;
    case Qt::Key_Escape: close(); break;
    // Returns past the accept() below, leaving an unused key to QWidget's own handling.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

// A closed window plays on no more.
void ReplayWindow::closeEvent(QCloseEvent* event)
{
    // Null when the window is closed before anything was watched.
    if (player_)
        player_->pause();
    event->accept();
}
