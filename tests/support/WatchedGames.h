#pragma once

#include "engine/BallCharacters.h"
#include "engine/Game.h"
#include "engine/GameRecord.h"
#include "engine/GameReplay.h"
#include "session/ReplayPlayer.h"
#include "support/RandomPlayer.h"

#include <QString>
#include <algorithm>
#include <ostream>
#include <string>

// Recorded games to watch, and what watching them must show.
namespace watched_games {

// A game of random moves, to its end or cut short after `most_moves`.
inline GameRecord played(bool regular, unsigned seed, int most_moves)
{
    RandomPlayer player(regular, seed);
    player.play(most_moves);
    return player.game().record();
}

// The game at rest as one line: board, score and preview.
inline std::string at_rest(const RestingBoard& board, const BoardModel& model)
{
    return ball_characters::line_of(board.squares) + " score " + std::to_string(board.score) + " next "
        + ball_characters::line_of(model.preview);
}

inline std::string at_rest(const Game& game)
{
    return at_rest(game.resting_board(), game.model());
}

// The game the rules alone give after `moves` moves of the record.
inline std::string replayed(const GameRecord& record, int moves)
{
    GameReplay replay(record);
    while (replay.moves_played() < moves && replay.play_next()) {}
    return at_rest(replay.resting_board(), replay.model());
}

// The two timers' ticks in the order real time brings them, at the player's
// intervals, until `done` or `most_ms` of watching have passed.
template<typename Done>
void watch_until(ReplayPlayer& player, Done done, long long most_ms = 100'000'000)
{
    long long next_move = player.move_interval();
    long long next_animation = player.animation_interval();
    while (!done() && std::min(next_move, next_animation) < most_ms) {
        if (next_move <= next_animation) {
            player.move_tick();
            next_move += player.move_interval();
        } else {
            player.animation_tick();
            next_animation += player.animation_interval();
        }
    }
}

}  // namespace watched_games

// Texts in the failures of a test, as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
