#pragma once

#include "engine/GameReplay.h"
#include "engine/GameRules.h"
#include "protocol/GameRecord.h"
#include "protocol/ReplayFile.h"
#include "support/RandomPlayer.h"

#include <QDateTime>
#include <QTimeZone>

// Real games recorded by the engine, to attach to posting mails.
namespace posted_games {

// A game of random moves, played to its end, that made points.
inline const protocol::GameRecord& scoring_game(bool regular)
{
    const auto play = [](bool regular_mode) {
        for (unsigned seed = 1;; ++seed) {
            RandomPlayer player(regular_mode, seed);
            player.play(1000);
            if (player.game().record().score > 0)
                return player.game().record();
        }
    };
    static const protocol::GameRecord kRegularGame = play(true);
    static const protocol::GameRecord kDifficultGame = play(false);
    return regular ? kRegularGame : kDifficultGame;
}

// A game of random moves that made points, played as the rules play it from
// a preview of three jokers, which no game can begin with.
inline const protocol::GameRecord& begun_with_three_jokers()
{
    static const protocol::GameRecord kGame = [] {
        for (unsigned seed = 1;; ++seed) {
            RandomPlayer player(true, seed, "JJJ");
            player.play(1000);
            if (player.game().record().score > 0)
                return player.game().record();
        }
    }();
    return kGame;
}

inline QByteArray file_of(const protocol::GameRecord& record)
{
    return protocol::replay_file::write(record);
}

// The entry line a game is posted with.
inline QString entry_line(const protocol::GameRecord& record, const QString& name = QStringLiteral("Ann"))
{
    return QStringLiteral("%1 points  by %2 from Norway").arg(record.score).arg(name);
}

// The latest seed the clock gave the game.
inline QDateTime last_seed_time(const protocol::GameRecord& record)
{
    std::int64_t latest = 0;
    for (std::int64_t seed : record.first_seeds)
        latest = std::max(latest, seed);
    for (const protocol::RecordedStep& step : record.steps)
        for (std::int64_t seed : step.seeds)
            latest = std::max(latest, seed);
    return QDateTime::fromSecsSinceEpoch(latest, QTimeZone::utc());
}

// The game with one move, the `number`th, sent to an empty square its ball
// cannot reach.
inline protocol::GameRecord with_a_move_without_route(protocol::GameRecord record, int* number)
{
    GameReplay replay(record);
    for (protocol::RecordedStep& step : record.steps) {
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
inline protocol::GameRecord with_steps(protocol::GameRecord record, int steps)
{
    while (static_cast<int>(record.steps.size()) < steps)
        record.steps.push_back(record.steps.back());
    return record;
}

}  // namespace posted_games
