#pragma once

#include "engine/BallCharacters.h"
#include "engine/Game.h"
#include "support/ModelChange.h"
#include "support/SilentHost.h"

#include <random>
#include <string>
#include <string_view>
#include <vector>

// A player who moves a random ball to a random square it can reach, on a
// clock that moves on by zero to three seconds between drops. A patient
// player waits until nothing moves; a hasty one moves again as soon as the
// board takes clicks, while new balls still land, with the two timers
// ticking at a ratio of its own.
class RandomPlayer {
public:
    enum class Pace { Patient, Hasty };

    // The game after a move, as a replay must give it again.
    struct Snapshot {
        std::string board;
        int score;
        bool operator==(const Snapshot&) const = default;
    };

    static Snapshot snapshot_of(const RestingBoard& board)
    {
        return {ball_characters::line_of(board.squares), board.score};
    }

    RandomPlayer(bool regular, unsigned seed, Pace pace = Pace::Patient)
        : dice_(seed), pace_(pace),
          move_ticks_per_animation_tick_(pace == Pace::Hasty ? 1 + static_cast<int>(dice_() % 4) : 1),
          game_(&host_, regular, false)
    {
        game_.random_source().set_clock([this] { return clock_ += dice_() % 4; });
        game_.start_first_game();
        settle();
    }

    // A patient player's game whose preview began as `preview` (in the
    // board's characters), be it one a game can begin with or not.
    RandomPlayer(bool regular, unsigned seed, std::string_view preview)
        : dice_(seed), pace_(Pace::Patient), move_ticks_per_animation_tick_(1), game_(&host_, regular, false)
    {
        game_.random_source().set_clock([this] { return clock_ += dice_() % 4; });
        change_model(game_, [&preview](BoardModel& model) {
            for (std::size_t slot = 0; slot < model.preview.size(); ++slot)
                model.preview[slot] = ball_characters::square_of(preview.at(slot));
            model.preview_slot = 0;
        });
        game_.start_first_game();
        settle();
    }

    // Plays until the game ends or `most_moves` are made.
    void play(int most_moves)
    {
        for (int move = 0; move < most_moves && !game_.game_over_pending(); ++move) {
            if (!make_a_move())
                return;
            after_each_move.push_back(snapshot_of(game_.resting_board()));
        }
    }

    const Game& game() const { return game_; }
    std::vector<Snapshot> after_each_move;

private:
    bool make_a_move()
    {
        std::vector<std::pair<int, int>> moves;
        for (int from = 0; from < board::kSquares; ++from) {
            if (!game_.model().squares[from].holds_ball())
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
        if (pace_ == Pace::Hasty)
            until_clicks_are_taken();
        else
            settle();
        return true;
    }

    void until_clicks_are_taken()
    {
        for (int tick = 0; tick < 200 && !game_.game_over_pending() && game_.shown().busy(); ++tick) {
            for (int step = 0; step < move_ticks_per_animation_tick_; ++step)
                game_.move_step();
            game_.animation_tick();
        }
    }

    void settle()
    {
        for (int tick = 0; tick < 200 && !game_.game_over_pending() && !game_.settled(); ++tick) {
            game_.move_step();
            game_.animation_tick();
        }
    }

    std::mt19937 dice_;
    Pace pace_;
    int move_ticks_per_animation_tick_;
    std::time_t clock_ = 1765000000;
    SilentHost host_;
    Game game_;
};
