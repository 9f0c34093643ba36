#pragma once

#include "engine/GameMode.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// What the player's finished games add up to, for each game mode.
struct ModeStatistics {
    int games = 0;        // games played to their end
    int full_boards = 0;  // of them, those that ended on a full board
    int best = 0;         // the best score of a game
    qint64 total = 0;     // every game's score added up
    int longest = 0;      // the most moves a game had

    // The score of a game on average; 0 before the first game.
    double average() const;

    bool operator==(const ModeStatistics&) const = default;
};

struct StatisticsRead;
struct StatisticsLoaded;

// The statistics of both game modes, and their file, written whole:
//
//   orbeline-statistics 1
//   regular 12 9 455 2317 183
//   difficult 3 3 96 201 77
//
// (after the version line one line for each mode: games, games ended on a
// full board, best score, total score, the longest game in moves). A file
// whose numbers cannot belong together (more full boards than games, a best
// score above the total ...) is damaged.
class GameStatistics {
public:
    static constexpr qsizetype kMaxFileBytes = 4096;

    // A game at its end: its mode, its score, the moves that stand in it,
    // and whether the board filled up.
    struct FinishedGame {
        GameMode mode = GameMode::Regular;
        int score = 0;
        int moves = 0;
        bool full_board = false;
    };

    void add(const FinishedGame& game);
    // Every count of both modes back to nothing.
    void reset() { modes_ = {}; }
    const ModeStatistics& of(GameMode mode) const;

    bool operator==(const GameStatistics&) const = default;

    // The file's text.
    QByteArray text() const;
    // The statistics a file's text holds; nothing, and why not ("is damaged
    // in line 3", ...), when it is not a whole file of this version.
    static StatisticsRead from_text(const QByteArray& text);

    // The statistics of the file at `path`: none counted yet when it is
    // missing. A file that is damaged, too large or not a regular file is
    // not read; the problem then tells the player which file it was and
    // why, and the statistics count from zero.
    static StatisticsLoaded load(const QString& path);
    // Puts the file in place all at once; why it could not, or empty.
    QString save(const QString& path) const;

private:
    static int index_of(GameMode mode);

    std::array<ModeStatistics, kGameModes.size()> modes_{};
};

struct StatisticsRead {
    std::optional<GameStatistics> statistics;
    QString problem;
};

struct StatisticsLoaded {
    GameStatistics statistics;
    QString problem;
};
