/*
 * Rebuilds a recorded game by feeding its seeds and standing moves back through the rules. The
 * constructor flattens the seeds into one queue and plays the opening drop; play_next then makes
 * one move per call. After the opening and after each move, the count of seeds taken must equal
 * the running total the record gives. The first mismatch is kept in problem_, which stops further
 * moves and which end_problem reports before it compares score and board.
 */
#include "engine/GameReplay.h"

#include "engine/BallCharacters.h"

#include <algorithm>

GameReplay::GameReplay(const protocol::GameRecord& record)
    : rules_(model_, random_,
             [this]() -> qint64 {
                 // The count rises even when the queue is empty. With 4 seeds, a fifth request
                 // gets 0 and leaves the count at 5, so the next total check fails.
                 const qsizetype taken = seeds_taken_++;
                 return taken < static_cast<qsizetype>(seeds_.size()) ? seeds_[static_cast<std::size_t>(taken)] : 0;
             }),
      moves_(standing_moves(record.steps))
{
    // The queue must be full before start(), whose first drop already draws from it. Seeds of
    // moves taken back are left out.
    seeds_ = record.first_seeds;
    for (const protocol::RecordedStep& move : moves_)
        seeds_.insert(seeds_.end(), move.seeds.begin(), move.seeds.end());
    start(record);
}

std::vector<protocol::RecordedStep> GameReplay::standing_moves(const std::vector<protocol::RecordedStep>& steps)
{
    // Works as a stack: move A, move B, a taking back, move C leaves A and C. A taking back with
    // nothing standing is ignored.
    std::vector<protocol::RecordedStep> moves;
    for (const protocol::RecordedStep& step : steps) {
        if (step.kind == protocol::RecordedStep::Kind::Move)
            moves.push_back(step);
        else if (!moves.empty())
            moves.pop_back();
    }
    return moves;
}

// A move takes reused seeds first; a move taken back puts its seeds in front
// of those left.
std::vector<qint64> GameReplay::seeds_to_reuse(const std::vector<protocol::RecordedStep>& steps)
{
    // If a move with seeds 5, 6, 7 is taken back, all three wait here. A next move with two seeds
    // uses up 5 and 6, and taking that one back restores 5, 6, 7.
    std::vector<qint64> reuse;
    std::vector<const protocol::RecordedStep*> standing;
    for (const protocol::RecordedStep& step : steps) {
        if (step.kind == protocol::RecordedStep::Kind::Move) {
            // Seeds are matched by number, not by value; a move may hold more than were waiting.
            const std::size_t taken = std::min(reuse.size(), step.seeds.size());
            reuse.erase(reuse.begin(), reuse.begin() + static_cast<std::ptrdiff_t>(taken));
            standing.push_back(&step);
        } else if (!standing.empty()) {
            reuse.insert(reuse.begin(), standing.back()->seeds.begin(), standing.back()->seeds.end());
            standing.pop_back();
        }
    }
    return reuse;
}

// The new game as the record says it began: the generator's state, the
// preview, the balls the game before owed, and the first drop.
void GameReplay::start(const protocol::GameRecord& record)
{
    model_ = starting_model(record);
    random_.seed(static_cast<std::uint32_t>(record.start_seed));
    game_over_ = rules_.new_board(record.owed_balls).game_over;
    if (!seeds_used_up_to(static_cast<qsizetype>(record.first_seeds.size())))
        fail(QStringLiteral("the first drop takes other seeds than the record holds"));
}

BoardModel GameReplay::starting_model(const protocol::GameRecord& record)
{
    BoardModel model;
    model.regular_mode = record.mode == protocol::GameMode::Regular;
    for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
        model.preview[static_cast<std::size_t>(slot)] = ball_characters::square_of(record.preview.at(slot));
    model.preview_slot = record.preview_slot;
    return model;
}

bool GameReplay::play_next()
{
    if (!problem_.isEmpty() || moves_played_ >= move_count())
        return false;
    if (!play(moves_[static_cast<std::size_t>(moves_played_)]))
        return false;
    // Counts only moves that passed every check, so a failed move is not included.
    ++moves_played_;
    return true;
}

bool GameReplay::play(const protocol::RecordedStep& move)
{
    const int number = moves_played_ + 1;
    if (game_over_)
        return fail(QStringLiteral("move %1 comes after the end of the game").arg(number));
    if (!model_.squares[static_cast<std::size_t>(move.from)].holds_ball())
        return fail(QStringLiteral("move %1 starts on an empty square").arg(number));
    if (model_.squares[static_cast<std::size_t>(move.to)].holds_ball())
        return fail(QStringLiteral("move %1 ends on a ball").arg(number));
    const MoveOutcome outcome = rules_.move(move.from, move.to);
    if (outcome.route.empty())
        return fail(QStringLiteral("move %1 has no route").arg(number));
    game_over_ = outcome.game_over;
    // The total is cumulative: 3 opening seeds and a move with 3 make 6, and a move without seeds
    // leaves it at 6.
    if (!seeds_used_up_to(seeds_expected_ + static_cast<qsizetype>(move.seeds.size())))
        return fail(QStringLiteral("move %1 drops other balls than the record holds").arg(number));
    return true;
}

bool GameReplay::seeds_used_up_to(qsizetype expected)
{
    // Stored even on a mismatch; equality catches both too few and too many seeds.
    seeds_expected_ = expected;
    return seeds_taken_ == expected;
}

bool GameReplay::fail(const QString& problem)
{
    problem_ = problem;
    return false;
}

QString GameReplay::check(const protocol::GameRecord& record)
{
    if (!record.replayable)
        return QStringLiteral("the game was changed beyond its moves and cannot be replayed");
    GameReplay replay(record);
    while (replay.play_next()) {}
    return replay.end_problem(record);
}

QString GameReplay::end_problem(const protocol::GameRecord& record) const
{
    // A failed move comes first, since the position after it cannot be compared meaningfully with
    // the record's end.
    if (!problem_.isEmpty())
        return problem_;
    const RestingBoard end = resting_board();
    if (end.score != record.score)
        return QStringLiteral("the score differs: the moves give %1, the record says %2")
            .arg(end.score)
            .arg(record.score);
    if (ball_characters::line_of(end.squares) != record.board)
        return QStringLiteral("the board differs from the one the moves give");
    return {};
}
