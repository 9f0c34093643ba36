/*
 * Gathers changes on the board as flags and sends them to assistive technology in one batch. The
 * view's reports set a flag or a bit and call schedule(), whose timer runs tell() once control is
 * back in the event loop. There a finished move is first put into words, then the selection, the
 * status and the changed names are sent, each name compared with the one last told. Focus events
 * skip the batch and go out through send_focus().
 */
#include "board/BoardAccessibility.h"

#include "board/BoardCellAccessible.h"
#include "board/BoardNames.h"
#include "board/BoardTableAccessible.h"
#include "board/BoardView.h"
#include "board/BoardViewAccessible.h"
#include "engine/Game.h"

#include <QAccessible>

namespace {
void send(QAccessibleInterface* place, QAccessible::Event event)
{
    if (!place)
        return;
    QAccessibleEvent told(place, event);
    QAccessible::updateAccessibility(&told);
}
}  // namespace

// A single shot of 0 ms fires only from the event loop, so several reports made in one go, such as
// five changed squares, end in a single tell().
BoardAccessibility::BoardAccessibility(BoardView* view) : QObject(view), view_(view)
{
    telling_.setSingleShot(true);
    telling_.setInterval(0);
    connect(&telling_, &QTimer::timeout, this, &BoardAccessibility::tell);
}

void BoardAccessibility::square_changed(int square)
{
    if (!QAccessible::isActive())
        return;
    changed_squares_.set(static_cast<std::size_t>(square));
    schedule();
}

void BoardAccessibility::preview_changed()
{
    if (!QAccessible::isActive())
        return;
    preview_changed_ = true;
    schedule();
}

void BoardAccessibility::score_changed()
{
    if (!QAccessible::isActive())
        return;
    score_changed_ = true;
    schedule();
}

// While a move is under way this schedules even with no listener, because tell() is where the
// move's end is noticed and its words are stored.
void BoardAccessibility::game_changed()
{
    if (move_under_way_ || QAccessible::isActive())
        schedule();
}

// What the last move did stays with the square it was told on.
void BoardAccessibility::focus_moved()
{
    if (described_square_ != view_->focus_square())
        described_square_.reset();
    send_focus();
}

// The view itself is told as the focus once the focus has come to it: the
// square is told after that.
void BoardAccessibility::focus_entered()
{
    QTimer::singleShot(0, this, &BoardAccessibility::send_focus);
}

void BoardAccessibility::move_begun()
{
    move_under_way_ = true;
    // The last move's words must not linger on a square while the new move runs.
    described_square_.reset();
    schedule();
}

void BoardAccessibility::move_refused(int square)
{
    announce(board_names::refused(square));
}

QString BoardAccessibility::description_of(int square) const
{
    return described_square_ == square ? status_ : QString();
}

void BoardAccessibility::schedule()
{
    // Starting a running timer would restart it; the pending tell() will pick up the new flags
    // anyway.
    if (!telling_.isActive())
        telling_.start();
}

// Ties the text to the keyboard's square of this moment, which need not be the square the text
// speaks of.
void BoardAccessibility::announce(const QString& text)
{
    status_ = text;
    described_square_ = view_->focus_square();
    status_changed_ = true;
    schedule();
}

void BoardAccessibility::tell()
{
    const Game* game = view_->game();
    // A move taken back before it came to rest did nothing to tell.
    if (move_under_way_ && game && !game->shown().busy()) {
        // Cleared first, so that a move is put into words once. The flag that announce() sets is
        // picked up by tell_names() in this same pass.
        move_under_way_ = false;
        if (!game->last_move().route.empty())
            announce(board_names::move(game->last_move()));
    }
    // With no listener the pending changes are dropped, so that one starting later gets no
    // backlog; status_ keeps its text and can still be asked for.
    if (!QAccessible::isActive()) {
        changed_squares_.reset();
        preview_changed_ = score_changed_ = status_changed_ = false;
        return;
    }
    tell_selection();
    tell_names();
}

void BoardAccessibility::tell_selection()
{
    const Game* game = view_->game();
    const std::optional<int> selected = game ? game->model().selected : std::nullopt;
    if (selected == told_selection_)
        return;
    BoardViewAccessible* board = BoardViewAccessible::of(view_);
    if (!board)
        return;
    if (told_selection_)
        send(board->board()->cell(*told_selection_), QAccessible::SelectionRemove);
    if (selected)
        send(board->board()->cell(*selected), QAccessible::SelectionAdd);
    // Stored only after sending: if the view has no interface, the return above keeps the old
    // value and a later tell() tries again. A selection going from 12 to 30 sends SelectionRemove
    // for 12, then SelectionAdd for 30.
    told_selection_ = selected;
}

// The description first: a reader that speaks the focus again when its name
// changes then speaks what the move did with it.
void BoardAccessibility::tell_names()
{
    BoardViewAccessible* board = BoardViewAccessible::of(view_);
    if (!board)
        return;
    if (std::exchange(status_changed_, false)) {
        if (described_square_)
            send(board->board()->cell(*described_square_), QAccessible::DescriptionChanged);
        send(board->part(BoardViewAccessible::Status), QAccessible::NameChanged);
    }
    for (int square = 0; square < board::kSquares; ++square)
        if (changed_squares_.test(static_cast<std::size_t>(square)))
            tell_name(board->board()->cell(square), told_names_[static_cast<std::size_t>(square)]);
    changed_squares_.reset();
    if (std::exchange(score_changed_, false))
        tell_name(board->part(BoardViewAccessible::Score), told_score_);
    if (std::exchange(preview_changed_, false))
        tell_name(board->part(BoardViewAccessible::Next), told_next_);
}

// A place whose picture changed but whose name did not is not told.
void BoardAccessibility::tell_name(QAccessibleInterface* place, QString& told)
{
    // The name is read now, not when the change was reported, so a square that lost and regained a
    // red ball within one batch compares equal and stays silent.
    QString name = place->text(QAccessible::Name);
    if (name == told)
        return;
    told = std::move(name);
    send(place, QAccessible::NameChanged);
}

void BoardAccessibility::send_focus()
{
    // Checked here because focus_entered() arrives through a timer, and the view may have lost the
    // focus by then.
    if (!QAccessible::isActive() || !view_->hasFocus())
        return;
    if (BoardViewAccessible* board = BoardViewAccessible::of(view_))
        send(board->board()->cell(view_->focus_square()), QAccessible::Focus);
}
