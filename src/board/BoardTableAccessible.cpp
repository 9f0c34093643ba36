/*
 * Presents the board as a table whose cells are created together with it and live as long as it
 * does. A cell's index in the array, its child index and its square number are the same, so
 * lookups by index, by row and column or by screen position all end in cell(). Focus and selection
 * are not stored but read from the view and its game on each call.
 */
#include "board/BoardTableAccessible.h"

#include "board/BoardCellAccessible.h"
#include "board/BoardView.h"
#include "engine/Game.h"

#include <QCoreApplication>
#include <QWindow>

BoardTableAccessible::BoardTableAccessible(BoardView* view, QAccessibleInterface* parent) : view_(view), parent_(parent)
{
    for (int square = 0; square < board::kSquares; ++square) {
        // The cell only stores the pointer to this table, which is still being built. Registering
        // it gives it the id by which the destructor finds it again.
        cells_[static_cast<std::size_t>(square)] = new BoardCellAccessible(view, this, square);
        QAccessible::registerAccessibleInterface(cell(square));
    }
}

// The cache owns the cells; they go with the table.
BoardTableAccessible::~BoardTableAccessible()
{
    // Deleting through the cache also removes the entry; a plain delete would leave the cache
    // pointing at a freed cell.
    for (BoardCellAccessible* cell : cells_)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
}

bool BoardTableAccessible::isValid() const
{
    return !view_.isNull();
}

QWindow* BoardTableAccessible::window() const
{
    return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* BoardTableAccessible::focusChild() const
{
    return view_ && view_->hasFocus() ? cell(view_->focus_square()) : nullptr;
}

QAccessibleInterface* BoardTableAccessible::childAt(int x, int y) const
{
    if (!view_)
        return nullptr;
    // Accessibility passes screen coordinates, which are mapped to the widget and then to the
    // coordinates square_at() works in. A point on no square gives null.
    const QPoint client = view_->to_client(view_->mapFromGlobal(QPointF(x, y)));
    const std::optional<int> square = BoardView::square_at(client);
    return square ? cell(*square) : nullptr;
}

QAccessibleInterface* BoardTableAccessible::child(int index) const
{
    return index >= 0 && index < board::kSquares ? cell(index) : nullptr;
}

// Compares pointers only, so null or an interface from elsewhere gives -1.
int BoardTableAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (int square = 0; square < board::kSquares; ++square)
        if (cell(square) == child)
            return square;
    return -1;
}

QString BoardTableAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? QCoreApplication::translate("BoardNames", "Board") : QString();
}

QRect BoardTableAccessible::rect() const
{
    if (!view_)
        return {};
    // The first and last squares are opposite corners, so the rectangle around both covers the
    // whole board.
    return view_->on_desktop(BoardView::square_rect(0).united(BoardView::square_rect(board::kLastSquare)));
}

QAccessible::State BoardTableAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !view_ || !view_->isVisible();
    state.readOnly = true;
    return state;
}

void* BoardTableAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
}

QAccessibleInterface* BoardTableAccessible::cellAt(int row, int column) const
{
    // Both must be checked: a column past the end would otherwise yield the number of a square in
    // another row.
    if (row < 0 || row >= board::kRows || column < 0 || column >= board::kColumns)
        return nullptr;
    return cell(board::square_at(row, column));
}

int BoardTableAccessible::selectedCellCount() const
{
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> BoardTableAccessible::selectedCells() const
{
    const Game* game = view_ ? view_->game() : nullptr;
    // Tests whether a selection exists, not its value, so square 0 counts as selected. The list
    // holds one cell at most.
    if (!game || !game->model().selected)
        return {};
    return {cell(*game->model().selected)};
}
