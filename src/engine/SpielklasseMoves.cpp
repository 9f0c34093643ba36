// Selecting a ball, finding its route and moving it square by square.
#include "engine/Spielklasse.h"

#include "engine/EngineHost.h"
#include "engine/TMyImage.h"

void Spielklasse::square_clicked(TMyImage* square)
{
    if (owner->ColorDepth() <= 8) {
        for (TMyImage* board_square : squares)
            board_square->repaint();
        for (TMyImage* preview_square : next_squares)
            preview_square->repaint();
    }
    update_cursors();
    if (busy || !square->on_board)
        return;
    if (selected && square->color == 0) {
        find_path(square->Tag);
        if (!path->empty())
            busy = true;
        return;
    }
    if (square->color == 0)
        return;
    rest_selected();
    select(square);
}

void Spielklasse::select(TMyImage* square)
{
    selected = square;
    clear_reach();
    mark_reach(square->Tag);
    update_cursors();
}

// An emptied square stays empty: the selection can outlive its ball when the
// developer's mirror shifts the board under it.
void Spielklasse::rest_selected()
{
    if (selected)
        set_picture(selected->Tag, rest_code(selected->color));
}

// The shortest route over empty squares, found depth first: a square is
// entered only along a route shorter than any found to it before. Among
// equally short routes the first found wins.
void Spielklasse::find_path(int target)
{
    Stack<int> route;
    int best = no_route;
    path->clear();
    path->push(selected->Tag);
    distance.fill(no_route);
    distance[selected->Tag] = 0;
    while (!path->empty()) {
        path_step();
        if (!path->empty() && path->at(1) == target && path->count() < best) {
            best = path->count();
            route.copy_from(*path);
        }
    }
    if (best == no_route) {
        owner->PlaySoundEffect(3);
        return;
    }
    path->copy_ordered(route);
}

void Spielklasse::path_step()
{
    const int p = path->at(1);
    const int n = path->count();
    const auto try_enter = [this, n](int q) {
        if (squares[q]->color != 0 || distance[q] <= n + 1)
            return false;
        path->push(q);
        distance[q] = n + 1;
        return true;
    };
    if (p >= 9 && try_enter(p - 9))
        return;
    if (p < 72 && try_enter(p + 9))
        return;
    if (p % 9 != 0 && try_enter(p - 1))
        return;
    if ((p + 1) % 9 != 0 && try_enter(p + 1))
        return;
    path->pop();
}

void Spielklasse::move_step()
{
    if (busy && !path->empty() && selected) {
        const int code = selected->color;
        const int joker_type = selected->joker_type;
        // The ball leaves its square: an appear animation there is over.
        forget_drop(selected->Tag);
        set_picture(selected->Tag, 0);
        selected = squares[path->pop()];
        selected->joker_type = joker_type;
        set_picture(selected->Tag, code);
        if (path->empty()) {
            busy = false;
            if (!check_rows(selected->Tag))
                drop_new_balls();
        }
    }
    update_cursors();
}

void Spielklasse::clear_reach()
{
    for (TMyImage* square : squares)
        square->reachable = false;
}

void Spielklasse::mark_reach(int p)
{
    const auto visit = [this](int n) {
        if (squares[n]->color == 0 && !squares[n]->reachable) {
            squares[n]->reachable = true;
            mark_reach(n);
        }
    };
    if (p - 9 >= 0)
        visit(p - 9);
    if (p + 9 <= Kaestchen)
        visit(p + 9);
    if (p % 9 != 0)
        visit(p - 1);
    if ((p + 1) % 9 != 0)
        visit(p + 1);
}

void Spielklasse::update_cursors()
{
    for (TMyImage* square : squares)
        update_cursor(square);
}

void Spielklasse::update_cursor(TMyImage* square)
{
    if (owner->standardCursor())
        return;
    square->showCursor(cursor_number(square));
}

// 1 the plain hand, 2 the hand that picks (a ball to select, or a square the
// selected ball can reach), 3 the hand that says no.
int Spielklasse::cursor_number(const TMyImage* square) const
{
    if (busy)
        return 1;
    if (selected && square->color == 0)
        return square->reachable ? 2 : 3;
    if (!selected && square->color != 0)
        return 2;
    return 1;
}
