#pragma once

#include "engine/GameMode.h"

#include <cstdint>
#include <string>
#include <vector>

// One step of a recorded game: a move from one square to another, with the
// clock seconds the generator was seeded with for each ball of the drop that
// followed it (none when the move scored); or the taking back of the last
// move.
struct RecordedStep {
    enum class Kind { Move, Undo };

    Kind kind = Kind::Move;
    int from = 0;
    int to = 0;
    std::vector<std::int64_t> seeds;

    bool operator==(const RecordedStep&) const = default;
};

// A whole game as data: the mode, the seeds the generator took and the moves
// the player made, and the game as it ended or stands now.
struct GameRecord {
    static constexpr int kFormatVersion = 1;
    static constexpr int kSquares = 81;

    std::string program_version = "unknown";  // the program fills in its own
    GameMode mode = GameMode::Regular;
    std::int64_t start_seed = 1;            // the generator's state when the game began
    std::string preview = "111";            // the three next balls, in the board's characters
    int preview_slot = 0;                   // the one of them that drops first
    int owed_balls = 0;                     // balls the game before still owed, dropped after the first three
    std::vector<std::int64_t> first_seeds;  // the clock seconds of the first drop, one per ball
    std::vector<RecordedStep> steps;
    bool replayable = true;  // false once the developer controls changed the game, or it came back without its record
    int score = 0;
    std::string board;  // kSquares characters: '0' empty, '1'..'7' a colour, 'J', 'D', 'Q', 'B' the special balls
    static constexpr int kPreviewSlots = 3;

    bool operator==(const GameRecord&) const = default;

    // A game in which a move was taken back is never offered for the website.
    bool has_taken_back_moves() const
    {
        for (const RecordedStep& step : steps)
            if (step.kind == RecordedStep::Kind::Undo)
                return true;
        return false;
    }
};
