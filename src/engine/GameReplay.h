#pragma once

#include "engine/BoardModel.h"
#include "engine/GameRules.h"
#include "engine/RandomSource.h"
#include "protocol/GameRecord.h"

#include <QString>
#include <vector>

// A recorded game played again with the rules alone, move by move: each drop
// takes the record's next seed. A step that the rules do not allow, or that
// takes other seeds than the record holds for it, stops the replay with the
// problem named.
class GameReplay {
public:
    explicit GameReplay(const protocol::GameRecord& record);

    // Plays the next move; false when there is none or it went wrong.
    bool play_next();
    int moves_played() const { return moves_played_; }
    int move_count() const { return static_cast<int>(moves_.size()); }
    const QString& problem() const { return problem_; }
    // The game after the moves played so far.
    const BoardModel& model() const { return model_; }
    RestingBoard resting_board() const { return model_.resting(); }
    bool game_over() const { return game_over_; }
    std::uint32_t generator_state() const { return random_.state(); }

    // Plays the whole record and compares the end with its score and board:
    // an empty text when all agree, else the first problem.
    static QString check(const protocol::GameRecord& record);
    // After the moves played so far, the first problem against the record's
    // end: a move that went wrong, or a score or board that differs; empty
    // when they agree. check() is this after every move.
    QString end_problem(const protocol::GameRecord& record) const;

    // An empty board of the record's mode with the preview it began with.
    static BoardModel starting_model(const protocol::GameRecord& record);

    // The moves that stand once every taking back has removed its move.
    static std::vector<protocol::RecordedStep> standing_moves(const std::vector<protocol::RecordedStep>& steps);
    // The seeds that moves taken back leave for the drops made again.
    static std::vector<qint64> seeds_to_reuse(const std::vector<protocol::RecordedStep>& steps);

private:
    void start(const protocol::GameRecord& record);
    bool play(const protocol::RecordedStep& move);
    bool seeds_used_up_to(qsizetype expected);
    bool fail(const QString& problem);

    BoardModel model_;
    RandomSource random_;
    GameRules rules_;
    std::vector<protocol::RecordedStep> moves_;
    std::vector<qint64> seeds_;  // every seed of the record, in the order the drops take them
    qsizetype seeds_taken_ = 0;
    qsizetype seeds_expected_ = 0;
    int moves_played_ = 0;
    bool game_over_ = false;
    QString problem_;
};
