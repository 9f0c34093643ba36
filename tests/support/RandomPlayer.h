#pragma once

#include "engine/BallCharacters.h"
#include "engine/Game.h"
#include "engine/ReplayHost.h"

#include <random>
#include <vector>

// A player who moves a random ball to a random square it can reach, on a
// clock that moves on by zero to three seconds between drops.
class RandomPlayer {
public:
    // The game after a move, as a replay must give it again.
    struct Snapshot {
        QByteArray board;
        int score;
        bool operator==(const Snapshot&) const = default;
    };

    static Snapshot snapshot_of(const Game& game)
    {
        const RestingBoard board = game.resting_board();
        return {ball_characters::line_of(board.squares), board.score};
    }

    RandomPlayer(bool regular, unsigned seed) : dice_(seed), game_(&host_, regular, false)
    {
        game_.random_source().set_clock([this] { return clock_ += dice_() % 4; });
        game_.start_first_game();
        settle();
    }

    // Plays until the game ends or `most_moves` are made.
    void play(int most_moves)
    {
        for (int move = 0; move < most_moves && !game_.game_over_pending(); ++move) {
            if (!make_a_move())
                return;
            after_each_move.push_back(snapshot_of(game_));
        }
    }

    const Game& game() const { return game_; }
    std::vector<Snapshot> after_each_move;

private:
    bool make_a_move()
    {
        std::vector<std::pair<int, int>> moves;
        for (int from = 0; from < board::kSquares; ++from) {
            if (game_.model().squares[from].code == 0)
                continue;
            game_.click_square(from);
            for (int to = 0; to < board::kSquares; ++to)
                if (game_.model().squares[to].reachable)
                    moves.emplace_back(from, to);
        }
        if (moves.empty())
            return false;
        const auto [from, to] = moves[dice_() % moves.size()];
        game_.click_square(from);
        game_.click_square(to);
        settle();
        return true;
    }

    void settle()
    {
        for (int tick = 0; tick < 200 && !game_.game_over_pending() && !game_.settled(); ++tick) {
            game_.move_step();
            game_.animation_tick();
        }
    }

    std::mt19937 dice_;
    std::time_t clock_ = 1765000000;
    ReplayHost host_;
    Game game_;
};
