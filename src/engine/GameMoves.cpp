// Selecting a ball, finding its route and moving it square by square.
#include "engine/Game.h"
#include "engine/GameHost.h"

void Game::click_square(int field)
{
    update_cursors();
    if (busy || game_over_pending_)
        return;
    if (selected && squares[field].code == 0) {
        find_route(field);
        if (!route.empty()) {
            before_move_ = resting_board();
            move_start_ = *selected;
            busy = true;
            record_.steps.push_back({protocol::RecordedStep::Kind::Move, *selected, field, {}});
        }
        return;
    }
    if (squares[field].code == 0)
        return;
    rest_selected();
    select(field);
}

// A click on the preview changes nothing but the cursors.
void Game::click_preview()
{
    update_cursors();
}

void Game::select(int field)
{
    selected = field;
    clear_reachable();
    mark_reachable(field);
    update_cursors();
}

// An emptied square stays empty: the selection can outlive its ball when the
// developer's mirror shifts the board under it.
void Game::rest_selected()
{
    if (selected)
        set_picture(*selected, rest_code(squares[*selected].code));
}

// The shortest route over empty squares, found depth first: a square is
// entered only along a route shorter than any found to it before. Among
// equally short routes the first found wins.
void Game::find_route(int target)
{
    Stack<int> shortest;
    int best = kNoRoute;
    route.clear();
    route.push(*selected);
    distance.fill(kNoRoute);
    distance[*selected] = 0;
    while (!route.empty()) {
        route_step();
        if (!route.empty() && route.at(1) == target && route.count() < best) {
            best = route.count();
            shortest.copy_from(route);
        }
    }
    if (best == kNoRoute) {
        host_->play_sound_effect(3);
        host_->move_refused(target);
        return;
    }
    route.copy_ordered(shortest);
}

void Game::route_step()
{
    const int p = route.at(1);
    const int n = route.count();
    for (const board::Step step : board::kSteps) {
        const std::optional<int> q = board::neighbour(p, step);
        if (q && squares[*q].code == 0 && distance[*q] > n + 1) {
            route.push(*q);
            distance[*q] = n + 1;
            return;
        }
    }
    route.pop();
}

void Game::move_step()
{
    if (busy && !route.empty() && selected) {
        const int code = squares[*selected].code;
        const int kind = squares[*selected].kind;
        // The ball leaves its square: an appear animation there is over.
        forget_drop(*selected);
        set_picture(*selected, 0);
        selected = route.pop();
        squares[*selected].kind = kind;
        set_picture(*selected, code);
        if (route.empty()) {
            busy = false;
            if (!check_rows(*selected)) {
                drop_new_balls();
                // A dropped ball that made a row rests once that row has vanished.
                report_if_at_rest();
            }
            move_start_.reset();
        }
    }
    update_cursors();
}

void Game::clear_reachable()
{
    for (Square& square : squares)
        square.reachable = false;
}

void Game::mark_reachable(int p)
{
    for (const board::Step step : board::kSteps) {
        const std::optional<int> q = board::neighbour(p, step);
        if (q && squares[*q].code == 0 && !squares[*q].reachable) {
            squares[*q].reachable = true;
            mark_reachable(*q);
        }
    }
}

void Game::update_cursors()
{
    host_->cursors_changed();
}

int Game::cursor_number(int field) const
{
    if (busy)
        return 1;
    const int code = squares[field].code;
    if (selected && code == 0)
        return squares[field].reachable ? 2 : 3;
    if (!selected && code != 0)
        return 2;
    return 1;
}
