/*
 * Answers an assistive technology's questions about one square by reading the view and its game at
 * the moment of asking. Nothing but the square's number and two pointers is kept, so there is no
 * copy of the board to update. The view is held by a QPointer, which turns null when the view is
 * destroyed; the methods that need the view test it first. Whether the square can be focused,
 * selected or pressed hangs on playable().
 */
#include "board/BoardCellAccessible.h"

#include "board/BoardAccessibility.h"
#include "board/BoardNames.h"
#include "board/BoardView.h"
#include "engine/BoardGeometry.h"
#include "engine/Game.h"

#include <QWindow>

BoardCellAccessible::BoardCellAccessible(BoardView* view, QAccessibleInterface* table, int square)
    : view_(view), table_(table), square_(square)
{}

bool BoardCellAccessible::isValid() const
{
    return !view_.isNull();
}

QWindow* BoardCellAccessible::window() const
{
    return view_ ? view_->window()->windowHandle() : nullptr;
}

QString BoardCellAccessible::text(QAccessible::Text t) const
{
    if (!view_)
        return {};
    switch (t) {
    case QAccessible::Name: {
        const Game* game = view_->game();
        // Without a game the square is named from a default ShownSquare, so it still has a name
        // with its place.
        return board_names::square(game ? game->shown().square(square_) : ShownSquare{}, square_);
    }
    case QAccessible::Description: return view_->accessibility().description_of(square_);
    default: return {};
    }
}

QRect BoardCellAccessible::rect() const
{
    return view_ ? view_->on_desktop(BoardView::square_rect(square_)) : QRect();
}

QAccessible::State BoardCellAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !view_ || !view_->isVisible();
    state.readOnly = true;
    state.focusable = playable();
    state.focused = playable() && view_->hasFocus() && view_->focus_square() == square_;
    state.selectable = playable();
    state.selected = isSelected();
    return state;
}

// The casts matter: each interface is a separate base at its own offset in the object, and the
// caller uses the returned void pointer as that very type.
void* BoardCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TableCellInterface: return static_cast<QAccessibleTableCellInterface*>(this);
    case QAccessible::ActionInterface: return static_cast<QAccessibleActionInterface*>(this);
    default: return nullptr;
    }
}

bool BoardCellAccessible::isSelected() const
{
    const Game* game = view_ ? view_->game() : nullptr;
    // An empty selection compares unequal to any square number, so no separate test is needed.
    return game && game->model().selected == square_;
}

int BoardCellAccessible::columnIndex() const
{
    return board::column_of(square_);
}

// Counts from 0, unlike the spoken name: row index 2 is read out as "row 3".
int BoardCellAccessible::rowIndex() const
{
    return board::row_of(square_);
}

// The view's focus policy is the one switch: a board that takes no focus reports no focusable or
// selectable squares and ignores doAction().
bool BoardCellAccessible::playable() const
{
    return view_ && view_->focusPolicy() != Qt::NoFocus;
}

QStringList BoardCellAccessible::actionNames() const
{
    if (!playable())
        return {};
    return {pressAction(), setFocusAction()};
}

void BoardCellAccessible::doAction(const QString& action)
{
    if (!playable())
        return;
    if (action == pressAction())
        view_->press_square_later(square_);
    else if (action == setFocusAction())
        view_->focus_on_square(square_);
}

QStringList BoardCellAccessible::keyBindingsForAction(const QString& action) const
{
    if (playable() && action == pressAction())
        return {QStringLiteral("Space")};
    return {};
}
