/*
 * Presents the board view to Qt's accessibility framework as four children: score, next balls,
 * board table and status line. The BoardView constructor installs the factory, and Qt then calls
 * it when an interface for a view is first wanted. The constructor builds the parts and registers
 * them in Qt's cache, and the destructor removes them there. The text parts hold functions that
 * read the view when asked, so no copy of the game's state is kept here.
 */
#include "board/BoardViewAccessible.h"

#include "board/BoardAccessibility.h"
#include "board/BoardNames.h"
#include "board/BoardTableAccessible.h"
#include "board/BoardTextAccessible.h"
#include "board/BoardView.h"
#include "engine/Game.h"

namespace {

QAccessibleInterface* board_view_factory(const QString& /*class_name*/, QObject* object)
{
    if (auto* view = qobject_cast<BoardView*>(object))
        return new BoardViewAccessible(view);
    // Null tells Qt that this factory does not serve the object, and the search goes on.
    return nullptr;
}

QString next_balls(const BoardView* view)
{
    // The list starts at the model's preview_slot and wraps round: with three slots and
    // preview_slot 2 the order is 2, 0, 1. Without a game it stays empty.
    std::vector<Square> in_drop_order;
    if (const Game* game = view->game())
        for (int k = 0; k < BoardModel::kPreviewSlots; ++k)
            in_drop_order.push_back(
                game->shown().preview((game->model().preview_slot + k) % BoardModel::kPreviewSlots));
    return board_names::next_balls(in_drop_order);
}

QRect score_place(const BoardView* view)
{
    const ScoreDisplay& display = view->score_display();
    // Joins the first and last digit places: four places of 30 from x 3 give one rectangle 120
    // wide.
    return display.place(1).united(display.place(display.places()));
}

}  // namespace

BoardViewAccessible::BoardViewAccessible(BoardView* view) : QAccessibleWidget(view, QAccessible::Client)
{
    board_ = new BoardTableAccessible(view, this);
    parts_[Score] = new BoardTextAccessible(
        view, this, QAccessible::StaticText, [view] { return board_names::score(view->score_display().get_value()); },
        [view] { return score_place(view); });
    parts_[Next] = new BoardTextAccessible(
        view, this, QAccessible::StaticText, [view] { return next_balls(view); },
        [] { return BoardView::preview_rect(0).united(BoardView::preview_rect(BoardModel::kPreviewSlots - 1)); });
    parts_[Board] = board_;
    parts_[Status] = new BoardTextAccessible(
        view, this, QAccessible::StatusBar, [view] { return view->accessibility().status(); },
        [] { return BoardView::top_strip_rect(); });
    // Registration hands ownership to the cache and gives each part the id by which the destructor
    // removes it. The raw pointers in parts_ must not be deleted directly.
    for (QAccessibleInterface* part : parts_)
        QAccessible::registerAccessibleInterface(part);
}

// The cache owns the parts; they go with the view's interface.
BoardViewAccessible::~BoardViewAccessible()
{
    for (QAccessibleInterface* part : parts_)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
}

void BoardViewAccessible::install_factory()
{
    // Each new view calls this, but a static local is initialised once, so the factory is added a
    // single time.
    static const bool kInstalled = [] {
        QAccessible::installFactory(board_view_factory);
        return true;
    }();
    (void)kInstalled;
}

BoardViewAccessible* BoardViewAccessible::of(BoardView* view)
{
    // The result is null when Qt has no interface for the view or one of another type.
    return dynamic_cast<BoardViewAccessible*>(QAccessible::queryAccessibleInterface(view));
}

QAccessibleInterface* BoardViewAccessible::child(int index) const
{
    return index >= 0 && index < kParts ? parts_[static_cast<std::size_t>(index)] : nullptr;
}

int BoardViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (int k = 0; k < kParts; ++k)
        if (parts_[static_cast<std::size_t>(k)] == child)
            return k;
    return -1;
}

// The status line lies over the score and the next balls: they come first.
QAccessibleInterface* BoardViewAccessible::childAt(int x, int y) const
{
    // A point on the caption lies in neither the score nor the preview and so falls to the status
    // line.
    for (QAccessibleInterface* part : parts_)
        if (part->rect().contains(x, y))
            return part;
    return nullptr;
}

QAccessibleInterface* BoardViewAccessible::focusChild() const
{
    // The squares are no widgets and cannot hold focus themselves, so the table is asked only
    // while the view has it.
    return widget()->hasFocus() ? board_->focusChild() : nullptr;
}
