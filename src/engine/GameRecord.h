#pragma once

#include "engine/GameMode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One step of a recorded game: a move from one square to another, with the
// clock seconds the generator was seeded with for each ball of the drop that
// followed it (none when the move scored); the taking back of the last move;
// or a change the developer controls made: the points for a row of `balls`,
// the board mirrored, the count of balls made true again.
struct RecordedStep {
    enum class Kind { Move, Undo, AddPoints, Mirror, CountBalls };

    Kind kind = Kind::Move;
    int from = 0;
    int to = 0;
    std::vector<std::int64_t> seeds;
    int balls = 0;  // of the row whose points AddPoints gives

    bool is_developer_change() const
    {
        return kind == Kind::AddPoints || kind == Kind::Mirror || kind == Kind::CountBalls;
    }

    bool operator==(const RecordedStep&) const = default;
};

// Where a game restored without the record that leads to it went on from:
// its squares, in the board's characters, its score and the extra balls it owed.
struct StartPosition {
    std::string board;
    int score = 0;
    int extra_balls = 0;

    bool operator==(const StartPosition&) const = default;
};

// A whole game as data: the mode, the seeds the generator took and the moves
// the player made, and the game as it ended or stands now.
struct GameRecord {
    // Version 1 holds moves and takings back only; version 2 also a
    // developer control's change or a start from a restored position.
    static constexpr int kFormatVersion = 1;
    static constexpr int kChangedFormatVersion = 2;
    static constexpr int kSquares = 81;
    static constexpr int kLargestRow = kSquares;  // the balls a developer's points can be for

    std::string program_version = "unknown";  // the program fills in its own
    GameMode mode = GameMode::Regular;
    std::int64_t start_seed = 1;            // the generator's state when the game began
    std::string preview = "111";            // the three next balls, in the board's characters
    int preview_slot = 0;                   // the one of them that drops first
    int owed_balls = 0;                     // balls the game before still owed, dropped after the first three
    std::vector<std::int64_t> first_seeds;  // the clock seconds of the first drop, one per ball
    std::optional<StartPosition> position;  // instead of a new board, with no first drop
    std::vector<RecordedStep> steps;
    bool replayable = true;  // false only in an old file of a game changed beyond what it recorded
    int score = 0;
    std::string board;  // kSquares characters: '0' empty, '1'..'7' a colour, 'J', 'D', 'Q', 'B' the special balls
    static constexpr int kPreviewSlots = 3;

    bool operator==(const GameRecord&) const = default;

    bool changed_by_developer() const
    {
        for (const RecordedStep& step : steps)
            if (step.is_developer_change())
                return true;
        return false;
    }
    bool began_from_position() const { return position.has_value(); }
    // A game the player made by moves alone from a new board: only such a
    // game counts, and is offered for the website.
    bool moves_alone() const { return replayable && !position && !changed_by_developer(); }
    int format_version() const { return position || changed_by_developer() ? kChangedFormatVersion : kFormatVersion; }

    // A game in which a move was taken back is never offered for the website.
    bool has_taken_back_moves() const
    {
        for (const RecordedStep& step : steps)
            if (step.kind == RecordedStep::Kind::Undo)
                return true;
        return false;
    }
};
