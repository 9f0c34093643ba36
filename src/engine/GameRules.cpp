// Routes and moves, and the new boards a game begins with.
#include "engine/GameRules.h"

#include <algorithm>
#include <array>
#include <utility>

GameRules::GameRules(BoardModel& model, RandomSource& random, SeedSupply next_seed)
    : model_(model), random_(random), next_seed_(std::move(next_seed))
{}

// The shortest route over empty squares; of equally short routes, the one
// whose first differing step comes first in the order up, down, left,
// right. (It is the route the game has always taken: the one its search,
// depth first, trying the steps in that order, met first.)
std::vector<int> GameRules::route(int from, int to) const
{
    const std::array<int, board::kSquares> distance = distances_to(to);
    std::vector<int> squares{from};
    int remaining = kNoRoute;
    for (const board::Direction step : board::kSteps)
        if (const std::optional<int> q = board::neighbour(from, step))
            remaining = std::min(remaining, distance[*q] + 1);
    if (remaining >= kNoRoute)
        return {};
    for (int p = from; p != to; --remaining) {
        for (const board::Direction step : board::kSteps) {
            const std::optional<int> q = board::neighbour(p, step);
            if (q && distance[*q] == remaining - 1) {
                p = *q;
                break;
            }
        }
        squares.push_back(p);
    }
    return squares;
}

// How many steps over empty squares each square lies from `to`; kNoRoute
// for a ball or a square cut off.
std::array<int, board::kSquares> GameRules::distances_to(int to) const
{
    std::array<int, board::kSquares> distance{};
    distance.fill(kNoRoute);
    std::array<int, board::kSquares> queue{};
    int head = 0;
    int tail = 0;
    distance[to] = 0;
    queue[tail++] = to;
    while (head < tail) {
        const int p = queue[head++];
        for (const board::Direction step : board::kSteps) {
            const std::optional<int> q = board::neighbour(p, step);
            if (q && !model_.squares[*q].holds_ball() && distance[*q] == kNoRoute) {
                distance[*q] = distance[p] + 1;
                queue[tail++] = *q;
            }
        }
    }
    return distance;
}

void GameRules::clear_reachable()
{
    for (Square& square : model_.squares)
        square.reachable = false;
}

void GameRules::mark_reachable(int from)
{
    for (const board::Direction step : board::kSteps) {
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
    model_.squares[to] = Square{model_.squares[from].colour, model_.squares[from].kind};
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

// Five rows (odd ball count) or five columns (even) change places with the
// ones across the middle line.
std::vector<int> GameRules::mirror_board()
{
    constexpr int kShift = board::kMiddleRow + 1;
    std::vector<int> middle;
    auto& squares = model_.squares;
    if (model_.ball_count % 2 != 0) {
        for (int square = 0; square < board::square_at(board::kMiddleRow, 0); ++square)
            std::swap(squares[static_cast<std::size_t>(square)],
                      squares[static_cast<std::size_t>(board::offset(square, kShift, 0).value())]);
        for (int column = 0; column < board::kColumns; ++column)
            middle.push_back(board::square_at(board::kMiddleRow, column));
    } else {
        for (int row = 0; row < board::kRows; ++row)
            for (int column = 0; column < board::kMiddleColumn; ++column)
                std::swap(squares[static_cast<std::size_t>(board::square_at(row, column))],
                          squares[static_cast<std::size_t>(board::square_at(row, column + kShift))]);
        for (int row = 0; row < board::kRows; ++row)
            middle.push_back(board::square_at(row, board::kMiddleColumn));
    }
    return middle;
}
