#pragma once

#include "engine/GameRecord.h"
#include "engine/GameReplay.h"
#include "engine/GameRules.h"
#include "engine/ReplayFile.h"
#include "protocol/CoreText.h"
#include "support/RandomPlayer.h"

#include <QDateTime>
#include <QTimeZone>

// Real games recorded by the engine, to attach to posting mails.
namespace posted_games {

// A game of random moves, played to its end, that made points.
inline const GameRecord& scoring_game(bool regular)
{
    const auto play = [](bool regular_mode) {
        for (unsigned seed = 1;; ++seed) {
            RandomPlayer player(regular_mode, seed);
            player.play(1000);
            if (player.game().record().score > 0)
                return player.game().record();
        }
    };
    static const GameRecord kRegularGame = play(true);
    static const GameRecord kDifficultGame = play(false);
    return regular ? kRegularGame : kDifficultGame;
}

// A game of random moves that made points, played as the rules play it from
// a preview of three jokers, which no game can begin with.
inline const GameRecord& begun_with_three_jokers()
{
    static const GameRecord kGame = [] {
        for (unsigned seed = 1;; ++seed) {
            RandomPlayer player(true, seed, "JJJ");
            player.play(1000);
            if (player.game().record().score > 0)
                return player.game().record();
        }
    }();
    return kGame;
}

inline QByteArray file_of(const GameRecord& record)
{
    return core_text::bytes_of(replay_file::write(record));
}

// The entry line a game is posted with.
inline QString entry_line(const GameRecord& record, const QString& name = QStringLiteral("Ann"))
{
    return QStringLiteral("%1 points  by %2 from Norway").arg(record.score).arg(name);
}

// The latest seed the clock gave the game.
inline QDateTime last_seed_time(const GameRecord& record)
{
    std::int64_t latest = 0;
    for (std::int64_t seed : record.first_seeds)
        latest = std::max(latest, seed);
    for (const RecordedStep& step : record.steps)
        for (std::int64_t seed : step.seeds)
            latest = std::max(latest, seed);
    return QDateTime::fromSecsSinceEpoch(latest, QTimeZone::utc());
}

// The game with one move, the `number`th, sent to an empty square its ball
// cannot reach.
inline GameRecord with_a_move_without_route(GameRecord record, int* number)
{
    GameReplay replay(record);
    for (RecordedStep& step : record.steps) {
        *number = replay.moves_played() + 1;
        BoardModel board = replay.model();
        RandomSource random;
        const GameRules rules(board, random, [] { return std::int64_t{0}; });
        for (int to = 0; to < board::kSquares; ++to)
            if (!board.squares[static_cast<std::size_t>(to)].holds_ball() && rules.route(step.from, to).empty()) {
                step.to = to;
                return record;
            }
        replay.play_next();
    }
    return record;
}

// The game with its last move made again until it has `steps` moves.
inline GameRecord with_steps(GameRecord record, int steps)
{
    while (static_cast<int>(record.steps.size()) < steps)
        record.steps.push_back(record.steps.back());
    return record;
}

}  // namespace posted_games
