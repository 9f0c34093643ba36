// Selecting a ball, finding its route and moving it square by square.
#include "engine/Game.h"
#include "engine/GameHost.h"

void Game::square_clicked(int field)
{
    update_cursors();
    if (busy || game_over_pending_)
        return;
    if (selected && squares[field].color == 0) {
        find_path(field);
        if (!path.empty()) {
            before_move_ = resting_board();
            move_start_ = *selected;
            busy = true;
        }
        return;
    }
    if (squares[field].color == 0)
        return;
    rest_selected();
    select(field);
}

// A click on the preview changes nothing but the cursors.
void Game::preview_clicked()
{
    update_cursors();
}

void Game::select(int field)
{
    selected = field;
    clear_reach();
    mark_reach(field);
    update_cursors();
}

// An emptied square stays empty: the selection can outlive its ball when the
// developer's mirror shifts the board under it.
void Game::rest_selected()
{
    if (selected)
        set_picture(*selected, rest_code(squares[*selected].color));
}

// The shortest route over empty squares, found depth first: a square is
// entered only along a route shorter than any found to it before. Among
// equally short routes the first found wins.
void Game::find_path(int target)
{
    Stack<int> route;
    int best = kNoRoute;
    path.clear();
    path.push(*selected);
    distance.fill(kNoRoute);
    distance[*selected] = 0;
    while (!path.empty()) {
        path_step();
        if (!path.empty() && path.at(1) == target && path.count() < best) {
            best = path.count();
            route.copy_from(path);
        }
    }
    if (best == kNoRoute) {
        host_->play_sound_effect(3);
        host_->move_refused(target);
        return;
    }
    path.copy_ordered(route);
}

void Game::path_step()
{
    const int p = path.at(1);
    const int n = path.count();
    for (const board::Step step : board::kSteps) {
        const std::optional<int> q = board::neighbour(p, step);
        if (q && squares[*q].color == 0 && distance[*q] > n + 1) {
            path.push(*q);
            distance[*q] = n + 1;
            return;
        }
    }
    path.pop();
}

void Game::move_step()
{
    if (busy && !path.empty() && selected) {
        const int code = squares[*selected].color;
        const int joker_type = squares[*selected].joker_type;
        // The ball leaves its square: an appear animation there is over.
        forget_drop(*selected);
        set_picture(*selected, 0);
        selected = path.pop();
        squares[*selected].joker_type = joker_type;
        set_picture(*selected, code);
        if (path.empty()) {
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

void Game::clear_reach()
{
    for (Square& square : squares)
        square.reachable = false;
}

void Game::mark_reach(int p)
{
    for (const board::Step step : board::kSteps) {
        const std::optional<int> q = board::neighbour(p, step);
        if (q && squares[*q].color == 0 && !squares[*q].reachable) {
            squares[*q].reachable = true;
            mark_reach(*q);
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
    const int code = squares[field].color;
    if (selected && code == 0)
        return squares[field].reachable ? 2 : 3;
    if (!selected && code != 0)
        return 2;
    return 1;
}
