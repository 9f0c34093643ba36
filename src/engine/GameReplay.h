#pragma once

#include "engine/Game.h"
#include "engine/ReplayHost.h"
#include "protocol/GameRecord.h"

#include <QString>
#include <memory>
#include <vector>

// A recorded game played again with the rules alone, move by move: the
// generator gets the record's seeds in their order, and each move is
// played to the end of its drop. A step that the rules do not allow, or
// that takes other seeds than the record holds for it, stops the replay
// with the problem named.
class GameReplay {
public:
    explicit GameReplay(const protocol::GameRecord& record);

    // Plays the next move; false when there is none or it went wrong.
    bool play_next();
    int moves_played() const { return moves_played_; }
    int move_count() const { return static_cast<int>(moves_.size()); }
    const QString& problem() const { return problem_; }
    const Game& game() const { return *game_; }

    // Plays the whole record and compares the end with its score and board:
    // an empty text when all agree, else the first problem.
    static QString check(const protocol::GameRecord& record);

    // The moves that stand once every taking back has removed its move.
    static std::vector<protocol::RecordedStep> standing_moves(const std::vector<protocol::RecordedStep>& steps);

private:
    void start(const protocol::GameRecord& record);
    bool play(const protocol::RecordedStep& move);
    bool settle();
    bool seeds_used_up_to(qsizetype expected);
    bool fail(const QString& problem);

    ReplayHost host_;
    std::unique_ptr<Game> game_;
    std::vector<protocol::RecordedStep> moves_;
    std::vector<qint64> seeds_;  // every seed of the record, in the order the drops take them
    qsizetype seeds_taken_ = 0;
    qsizetype seeds_expected_ = 0;
    int moves_played_ = 0;
    QString problem_;
};
