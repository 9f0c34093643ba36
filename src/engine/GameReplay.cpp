#include "engine/GameReplay.h"

#include "engine/BallCharacters.h"

#include <algorithm>
#include <limits>

GameReplay::GameReplay(const GameRecord& record)
    : rules_(model_, random_,
             [this]() -> std::int64_t {
                 const std::size_t taken = seeds_taken_++;
                 return drop_seeds_ && taken < drop_seeds_->size() ? (*drop_seeds_)[taken] : 0;
             }),
      steps_(record.steps)
{
    find_standing_steps();
    start(record);
}

std::vector<RecordedStep> GameReplay::standing_moves(const std::vector<RecordedStep>& steps)
{
    std::vector<RecordedStep> moves;
    for (const RecordedStep& step : steps) {
        if (step.kind == RecordedStep::Kind::Move)
            moves.push_back(step);
        else if (step.kind == RecordedStep::Kind::Undo && !moves.empty())
            moves.pop_back();
    }
    return moves;
}

// A move takes reused seeds first; a move taken back puts its seeds in front
// of those left.
std::vector<std::int64_t> GameReplay::seeds_to_reuse(const std::vector<RecordedStep>& steps)
{
    std::vector<std::int64_t> reuse;
    std::vector<const RecordedStep*> standing;
    for (const RecordedStep& step : steps) {
        if (step.kind == RecordedStep::Kind::Move) {
            const std::size_t taken = std::min(reuse.size(), step.seeds.size());
            reuse.erase(reuse.begin(), reuse.begin() + static_cast<std::ptrdiff_t>(taken));
            standing.push_back(&step);
        } else if (step.kind == RecordedStep::Kind::Undo && !standing.empty()) {
            reuse.insert(reuse.begin(), standing.back()->seeds.begin(), standing.back()->seeds.end());
            standing.pop_back();
        }
    }
    return reuse;
}

std::vector<RecordedStep> GameReplay::moves_to_make_again(const std::vector<RecordedStep>& steps)
{
    std::vector<RecordedStep> standing;
    std::vector<RecordedStep> again;
    for (const RecordedStep& step : steps) {
        if (step.kind == RecordedStep::Kind::Move) {
            follow_move(again, step.from, step.to);
            standing.push_back(step);
        } else if (step.is_developer_change()) {
            again.clear();
        } else if (!standing.empty()) {
            again.push_back(standing.back());
            standing.pop_back();
        }
    }
    return again;
}

// Made from the same place, the same move drops the same balls with the
// seeds it took back; any other move leads away from the moves taken back.
void GameReplay::follow_move(std::vector<RecordedStep>& to_make_again, int from, int to)
{
    if (!to_make_again.empty() && to_make_again.back().from == from && to_make_again.back().to == to)
        to_make_again.pop_back();
    else
        to_make_again.clear();
}

// Which moves stand at the end, and which are taken back: only the game
// before those is kept.
void GameReplay::find_standing_steps()
{
    taken_back_.assign(steps_.size(), false);
    for (std::size_t index = 0; index < steps_.size(); ++index) {
        if (steps_[index].kind == RecordedStep::Kind::Move) {
            standing_steps_.push_back(index);
        } else if (steps_[index].kind == RecordedStep::Kind::Undo && !standing_steps_.empty()) {
            taken_back_[standing_steps_.back()] = true;
            standing_steps_.pop_back();
        }
    }
}

// The new game as the record says it began: the generator's state, the
// preview, the balls the game before owed, and the first drop; or the
// position a restored game went on from, with no drop.
void GameReplay::start(const GameRecord& record)
{
    model_ = starting_model(record);
    random_.seed(static_cast<std::uint32_t>(record.start_seed));
    if (const std::string problem = preview_problem(record); !problem.empty()) {
        fail(problem);
        return;
    }
    if (record.position) {
        start_from(record);
        return;
    }
    // Owed balls beyond the seeds the record holds could only drop with seeds
    // it does not have: one drop more than it holds seeds for tells a wrong
    // record, and a right one ends the game before, whatever it owed.
    const auto payable
        = static_cast<int>(std::min<std::size_t>(record.first_seeds.size(), std::numeric_limits<int>::max()));
    drop_seeds_ = &record.first_seeds;
    game_over_ = rules_.new_board(std::min(record.owed_balls, std::max(0, payable - 2))).game_over;
    drop_seeds_ = nullptr;
    if (!drop_took_its_seeds(record.first_seeds))
        fail("the first drop takes other seeds than the record holds");
}

void GameReplay::start_from(const GameRecord& record)
{
    const StartPosition& position = *record.position;
    if (!record.first_seeds.empty() || record.owed_balls != 0) {
        fail("a game that began from a restored position has no first drop");
        return;
    }
    if (position.board.size() != static_cast<std::size_t>(GameRecord::kSquares) || position.score < 0
        || position.extra_balls < 0) {
        fail("the restored position is no board of " + std::to_string(GameRecord::kSquares) + " squares");
        return;
    }
    for (std::size_t square = 0; square < model_.squares.size(); ++square)
        model_.squares[square] = ball_characters::square_of(position.board[square]);
    model_.score = position.score;
    model_.extra_balls = position.extra_balls;
    model_.ball_count = rules_.count_balls();
}

BoardModel GameReplay::starting_model(const GameRecord& record)
{
    BoardModel model;
    model.regular_mode = record.mode == GameMode::Regular;
    for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
        model.preview[static_cast<std::size_t>(slot)] = ball_characters::square_of(record.preview.at(slot));
    model.preview_slot = record.preview_slot;
    return model;
}

// A game begins with three colours, or with the preview the game before left:
// a slot refilled while the preview holds a special gets a colour, and the
// specials that come are jokers and dynamite bars.
std::string GameReplay::preview_problem(const GameRecord& record)
{
    int specials = 0;
    for (const char ball : record.preview) {
        switch (ball) {
        case 'J':
        case 'D': ++specials; break;
        case 'Q': return "the preview holds a question ball, which is never dropped";
        case 'B': return "the preview holds a blast, which is never dropped";
        case '0': return "the preview holds an empty slot";
        default: break;
        }
    }
    if (specials > 1)
        return "the preview holds " + std::to_string(specials) + " special balls; it never holds more than one";
    return {};
}

bool GameReplay::play_next()
{
    if (!problem_.empty())
        return false;
    if (moves_played_ >= move_count()) {
        play_steps_to(steps_.size());
        return false;
    }
    if (!play_steps_to(standing_steps_[static_cast<std::size_t>(moves_played_)] + 1))
        return false;
    ++moves_played_;
    return true;
}

bool GameReplay::play_steps_to(std::size_t end)
{
    for (; next_step_ < end; ++next_step_) {
        if (!play_step(next_step_))
            return false;
    }
    return true;
}

bool GameReplay::play_step(std::size_t index)
{
    switch (steps_[index].kind) {
    case RecordedStep::Kind::Move: return play_move(index);
    case RecordedStep::Kind::Undo: return take_back(index);
    case RecordedStep::Kind::AddPoints:
    case RecordedStep::Kind::Mirror:
    case RecordedStep::Kind::CountBalls: return apply_change(index);
    }
    return fail("step " + std::to_string(index + 1) + " is of no known kind");
}

// The developer controls' changes, as the game makes them: the points and
// the extra balls they owe; the board shifted and the rows through its
// middle line taken off with their points; the count of balls made true.
bool GameReplay::apply_change(std::size_t index)
{
    const RecordedStep& change = steps_[index];
    switch (change.kind) {
    case RecordedStep::Kind::AddPoints:
        if (change.balls < 0 || change.balls > GameRecord::kLargestRow)
            return fail("step " + std::to_string(index + 1) + " gives points for a row of "
                        + std::to_string(change.balls) + " balls");
        rules_.add_points(change.balls);
        break;
    case RecordedStep::Kind::Mirror: rules_.take_rows_through(rules_.mirror_board()); break;
    default: model_.ball_count = rules_.count_balls(); break;
    }
    return true;
}

bool GameReplay::play_move(std::size_t index)
{
    const RecordedStep& move = steps_[index];
    const std::size_t number = index + 1;
    if (game_over_)
        return fail("move " + std::to_string(number) + " comes after the end of the game");
    if (!model_.squares[static_cast<std::size_t>(move.from)].holds_ball())
        return fail("move " + std::to_string(number) + " starts on an empty square");
    if (model_.squares[static_cast<std::size_t>(move.to)].holds_ball())
        return fail("move " + std::to_string(number) + " ends on a ball");
    if (taken_back_[index])
        before_.push_back({model_, random_.state()});
    drop_seeds_ = &move.seeds;
    const MoveOutcome outcome = rules_.move(move.from, move.to);
    drop_seeds_ = nullptr;
    if (outcome.route.empty())
        return fail("move " + std::to_string(number) + " has no route");
    game_over_ = outcome.game_over;
    if (!drop_took_its_seeds(move.seeds))
        return fail("move " + std::to_string(number) + " drops other balls than the record holds");
    // The game gives a drop made again the seeds of the drops taken back first.
    const std::size_t reused = std::min(reuse_.size(), move.seeds.size());
    if (!std::equal(reuse_.begin(), reuse_.begin() + static_cast<std::ptrdiff_t>(reused), move.seeds.begin()))
        return fail("move " + std::to_string(number) + " does not take again the seeds of the moves taken back");
    reuse_.erase(reuse_.begin(), reuse_.begin() + static_cast<std::ptrdiff_t>(reused));
    standing_.push_back(index);
    return true;
}

// The game before the last move that stands, whose seeds go in front of
// those still to reuse.
bool GameReplay::take_back(std::size_t index)
{
    const std::size_t number = index + 1;
    if (game_over_)
        return fail("step " + std::to_string(number) + " takes back a move after the end of the game");
    if (standing_.empty())
        return fail("step " + std::to_string(number) + " takes back a move, but no move stands");
    const std::vector<std::int64_t>& seeds = steps_[standing_.back()].seeds;
    reuse_.insert(reuse_.begin(), seeds.begin(), seeds.end());
    standing_.pop_back();
    model_ = before_.back().model;
    random_.seed(before_.back().generator);
    before_.pop_back();
    return true;
}

bool GameReplay::drop_took_its_seeds(const std::vector<std::int64_t>& seeds)
{
    const bool took = seeds_taken_ == seeds.size();
    seeds_taken_ = 0;
    return took;
}

bool GameReplay::fail(const std::string& problem)
{
    problem_ = problem;
    return false;
}

std::string GameReplay::check(const GameRecord& record)
{
    if (!record.replayable)
        return "the game was changed beyond its moves and cannot be replayed";
    if (record.changed_by_developer())
        return "the game was changed by the developer controls";
    if (record.began_from_position())
        return "the game began from a restored position";
    GameReplay replay(record);
    while (replay.play_next()) {}
    return replay.end_problem(record);
}

std::string GameReplay::end_problem(const GameRecord& record) const
{
    if (!problem_.empty())
        return problem_;
    const RestingBoard end = resting_board();
    if (end.score != record.score)
        return "the score differs: the moves give " + std::to_string(end.score) + ", the record says "
            + std::to_string(record.score);
    if (ball_characters::line_of(end.squares) != record.board)
        return "the board differs from the one the moves give";
    return {};
}
