#pragma once

#include "engine/BoardModel.h"
#include "engine/GameRecord.h"
#include "engine/GameRules.h"
#include "engine/RandomSource.h"

#include <cstdint>
#include <string>
#include <vector>

// A recorded game played again with the rules alone, step by step as it was
// played: each move's drop takes that move's seeds, a taking back returns to
// the game before the last move that stands, and a developer control's change
// is made as the game made it. The record must be one the
// game can write: a preview it can begin with, every move legal when it was
// made (a move taken back later too), a taking back only of a move that
// stands, and a move made again after one taking the seeds the game reuses.
// The first step that breaks this stops the replay with the problem named;
// moves and takings back are numbered together, in the record's order.
class GameReplay {
public:
    explicit GameReplay(const GameRecord& record);

    // Plays on to the next move that stands at the end of the record (and,
    // after the last of them, the steps still left, which all come to
    // nothing); false when there is none or it went wrong.
    bool play_next();
    // The moves that stand at the end of the record: how many are played, of how many.
    int moves_played() const { return moves_played_; }
    int move_count() const { return static_cast<int>(standing_steps_.size()); }
    const std::string& problem() const { return problem_; }
    // The game after the moves played so far.
    const BoardModel& model() const { return model_; }
    RestingBoard resting_board() const { return model_.resting(); }
    bool game_over() const { return game_over_; }
    std::uint32_t generator_state() const { return random_.state(); }

    // Plays the whole record and compares the end with its score and board:
    // an empty text when all agree, else the first problem. A game not of
    // the player's moves alone from a new board is refused for that.
    static std::string check(const GameRecord& record);
    // After the moves played so far, the first problem against the record's
    // end: a step that went wrong, or a score or board that differs; empty
    // when they agree. check() is this after every step.
    std::string end_problem(const GameRecord& record) const;

    // An empty board of the record's mode with the preview it began with.
    static BoardModel starting_model(const GameRecord& record);
    // Why no game can begin with the record's preview; empty when one can.
    static std::string preview_problem(const GameRecord& record);

    // The moves that stand once every taking back has removed its move.
    static std::vector<RecordedStep> standing_moves(const std::vector<RecordedStep>& steps);
    // The seeds that moves taken back leave for the drops made again.
    static std::vector<std::int64_t> seeds_to_reuse(const std::vector<RecordedStep>& steps);
    // The moves taken back that can be made again, the next one last: a move
    // the same as the next one is it made again, any other forgets them all.
    static std::vector<RecordedStep> moves_to_make_again(const std::vector<RecordedStep>& steps);
    // The moves to make again once the move from `from` to `to` is made.
    static void follow_move(std::vector<RecordedStep>& to_make_again, int from, int to);

private:
    // The game before a move that a later step takes back.
    struct BeforeMove {
        BoardModel model;
        std::uint32_t generator = 0;
    };

    void start(const GameRecord& record);
    void find_standing_steps();
    void start_from(const GameRecord& record);
    bool play_steps_to(std::size_t end);
    bool play_step(std::size_t index);
    bool apply_change(std::size_t index);
    bool play_move(std::size_t index);
    bool take_back(std::size_t index);
    bool drop_took_its_seeds(const std::vector<std::int64_t>& seeds);
    bool fail(const std::string& problem);

    BoardModel model_;
    RandomSource random_;
    GameRules rules_;
    std::vector<RecordedStep> steps_;
    std::vector<std::size_t> standing_steps_;  // the steps of the moves that stand at the end
    std::vector<bool> taken_back_;             // for each step, whether a later one takes it back
    std::size_t next_step_ = 0;
    std::vector<std::size_t> standing_;  // the moves standing now, as steps
    std::vector<BeforeMove> before_;     // before each standing move that is taken back later
    std::vector<std::int64_t> reuse_;    // the seeds of moves taken back, for the drops made again
    const std::vector<std::int64_t>* drop_seeds_ = nullptr;
    std::size_t seeds_taken_ = 0;
    int moves_played_ = 0;
    bool game_over_ = false;
    std::string problem_;
};
