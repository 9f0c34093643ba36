#include "engine/GameReplay.h"

#include "engine/BallCharacters.h"

namespace {
// More ticks than the longest move, its rows and its drop take together.
constexpr int kMostTicksPerMove = 1000;
}  // namespace

GameReplay::GameReplay(const protocol::GameRecord& record) : moves_(standing_moves(record.steps))
{
    seeds_ = record.first_seeds;
    for (const protocol::RecordedStep& move : moves_)
        seeds_.insert(seeds_.end(), move.seeds.begin(), move.seeds.end());
    start(record);
}

std::vector<protocol::RecordedStep> GameReplay::standing_moves(const std::vector<protocol::RecordedStep>& steps)
{
    std::vector<protocol::RecordedStep> moves;
    for (const protocol::RecordedStep& step : steps) {
        if (step.kind == protocol::RecordedStep::Kind::Move)
            moves.push_back(step);
        else if (!moves.empty())
            moves.pop_back();
    }
    return moves;
}

// The new game as the record says it began: the generator's state, the
// preview, the balls the game before owed, and the first drop.
void GameReplay::start(const protocol::GameRecord& record)
{
    game_ = std::make_unique<Game>(&host_, record.mode == protocol::GameMode::Regular, false);
    game_->random_source().set_clock([this]() -> std::time_t {
        const qsizetype taken = seeds_taken_++;
        return taken < static_cast<qsizetype>(seeds_.size()) ? static_cast<std::time_t>(seeds_[taken]) : 0;
    });
    game_->random_source().seed(static_cast<std::uint32_t>(record.start_seed));
    BoardModel model = game_->model();
    for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
        model.preview[slot] = ball_characters::square_of(record.preview.at(slot));
    model.preview_slot = record.preview_slot;
    game_->set_model(model);
    if (record.owed_balls > 0)
        game_->owe_to_new_game(record.owed_balls);
    game_->start_new_game();
    if (settle() && !seeds_used_up_to(static_cast<qsizetype>(record.first_seeds.size())))
        fail(QStringLiteral("the first drop takes other seeds than the record holds"));
}

bool GameReplay::play_next()
{
    if (!problem_.isEmpty() || moves_played_ >= move_count())
        return false;
    const protocol::RecordedStep& move = moves_[static_cast<std::size_t>(moves_played_)];
    if (!play(move))
        return false;
    ++moves_played_;
    return true;
}

bool GameReplay::play(const protocol::RecordedStep& move)
{
    const int number = moves_played_ + 1;
    if (game_->game_over_pending())
        return fail(QStringLiteral("move %1 comes after the end of the game").arg(number));
    if (game_->model().squares[move.from].code == 0)
        return fail(QStringLiteral("move %1 starts on an empty square").arg(number));
    if (game_->model().squares[move.to].code != 0)
        return fail(QStringLiteral("move %1 ends on a ball").arg(number));
    host_.refused.reset();
    game_->click_square(move.from);
    game_->click_square(move.to);
    if (host_.refused)
        return fail(QStringLiteral("move %1 has no route").arg(number));
    if (!settle())
        return fail(QStringLiteral("move %1 does not come to rest").arg(number));
    if (!seeds_used_up_to(seeds_expected_ + static_cast<qsizetype>(move.seeds.size())))
        return fail(QStringLiteral("move %1 drops other balls than the record holds").arg(number));
    return true;
}

// The move, its rows and its drop run their course, as the timers would run them.
bool GameReplay::settle()
{
    for (int tick = 0; tick < kMostTicksPerMove; ++tick) {
        if (game_->settled() || game_->game_over_pending())
            return true;
        game_->move_step();
        game_->animation_tick();
    }
    return false;
}

bool GameReplay::seeds_used_up_to(qsizetype expected)
{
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
    if (!replay.problem().isEmpty())
        return replay.problem();
    const RestingBoard end = replay.game().resting_board();
    if (end.score != record.score)
        return QStringLiteral("the score differs: the moves give %1, the record says %2")
            .arg(end.score)
            .arg(record.score);
    if (ball_characters::line_of(end.squares) != record.board)
        return QStringLiteral("the board differs from the one the moves give");
    return {};
}
