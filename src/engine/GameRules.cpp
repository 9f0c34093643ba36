// Routes and moves, and the new boards a game begins with.
#include "engine/GameRules.h"

#include "engine/Stack.h"

GameRules::GameRules(BoardModel& model, RandomSource& random, SeedSupply next_seed)
    : model_(model), random_(random), next_seed_(std::move(next_seed))
{}

// The shortest route over empty squares, found depth first: a square is
// entered only along a route shorter than any found to it before. Among
// equally short routes the first found wins.
std::vector<int> GameRules::route(int from, int to) const
{
    std::array<int, board::kSquares> distance{};
    distance.fill(kNoRoute);
    Stack<int> path;
    Stack<int> shortest;
    int best = kNoRoute;
    path.push(from);
    distance[from] = 0;
    while (!path.empty()) {
        const int p = path.at(1);
        const int n = path.count();
        bool stepped = false;
        for (const board::Step step : board::kSteps) {
            const std::optional<int> q = board::neighbour(p, step);
            if (q && !model_.squares[*q].holds_ball() && distance[*q] > n + 1) {
                path.push(*q);
                distance[*q] = n + 1;
                stepped = true;
                break;
            }
        }
        if (!stepped)
            path.pop();
        if (!path.empty() && path.at(1) == to && path.count() < best) {
            best = path.count();
            shortest.copy_from(path);
        }
    }
    std::vector<int> squares;
    if (best == kNoRoute)
        return squares;
    for (int k = 1; k <= shortest.count(); ++k)  // the copy put the start on top
        squares.push_back(shortest.at(k));
    return squares;
}

void GameRules::clear_reachable()
{
    for (Square& square : model_.squares)
        square.reachable = false;
}

void GameRules::mark_reachable(int from)
{
    for (const board::Step step : board::kSteps) {
        const std::optional<int> q = board::neighbour(from, step);
        if (q && !model_.squares[*q].holds_ball() && !model_.squares[*q].reachable) {
            model_.squares[*q].reachable = true;
            mark_reachable(*q);
        }
    }
}

MoveOutcome GameRules::move(int from, int to)
{
    MoveOutcome outcome;
    outcome.route = route(from, to);
    if (outcome.route.empty())
        return outcome;
    game_over_ = false;
    model_.squares[to] = Square{model_.squares[from].colour, model_.squares[from].kind, false};
    model_.squares[from] = Square{};
    model_.selected = to;
    outcome.row = take_rows(to);
    if (!outcome.row)
        add_new_balls(outcome);
    finish_drop(outcome);
    model_.selected.reset();
    clear_reachable();
    return outcome;
}

MoveOutcome GameRules::new_board(int owed_balls)
{
    MoveOutcome outcome;
    game_over_ = false;
    model_.ball_count = 0;
    model_.selected.reset();
    model_.extra_balls = 0;
    model_.score = 0;
    model_.squares.fill(Square{});
    for (int i = 0; i < 3; ++i)
        drop_ball(outcome);
    ++outcome.drop_sounds;
    if (owed_balls > 0)
        drop_balls(owed_balls, outcome);
    finish_drop(outcome);
    return outcome;
}

MoveOutcome GameRules::first_balls()
{
    MoveOutcome outcome;
    game_over_ = false;
    for (int i = 0; i < 3; ++i)
        drop_ball(outcome);
    finish_drop(outcome);
    return outcome;
}

MoveOutcome GameRules::drop_new_balls()
{
    MoveOutcome outcome;
    game_over_ = false;
    add_new_balls(outcome);
    finish_drop(outcome);
    return outcome;
}

MoveOutcome GameRules::drop(int balls)
{
    MoveOutcome outcome;
    game_over_ = false;
    drop_balls(balls, outcome);
    finish_drop(outcome);
    return outcome;
}
