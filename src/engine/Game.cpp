#include "engine/Game.h"

#include "engine/BallCharacters.h"
#include "engine/GameHost.h"
#include "engine/GameReplay.h"

Game::Game(GameHost* host, bool regular, bool sound)
    : host_(host), sound_on_(sound), rules_(model_, random_, [this] { return next_seed(); }), animation_()
{
    for (Square& slot : model_.preview)
        slot = Square{random_.next() % 7 + 1};
    model_.regular_mode = regular;
    // Drawn whole once a window shows the game.
    animation_.show_preview(model_);
    animation_.take_step();
}

AnimationStep Game::move_step()
{
    const bool busy = animation_.busy();
    AnimationStep step = animation_.move_tick();
    report(step, busy != animation_.busy());
    return step;
}

AnimationStep Game::animation_tick()
{
    const bool busy = animation_.busy();
    AnimationStep step = animation_.animation_tick();
    report(step, busy != animation_.busy());
    return step;
}

// The host hears once what the step showed, then its sounds, the rest and
// the end in the order they came. The cursors and the chance to take a move
// back change only with a click, a command, or the board's busy state.
void Game::report(const AnimationStep& step, bool controls_changed)
{
    if (step.game_over_begins)
        end_shown();
    host_->game_changed(step);
    if (controls_changed || step.game_over_begins || step.at_rest() || step.end_shown())
        host_->controls_changed();
    for (const ShownChange& change : step.changes) {
        if (change.what == ShownChange::What::Sound)
            host_->play_sound_effect(change.sound);
        else if (change.what == ShownChange::What::Rest)
            host_->board_at_rest();
        else if (change.what == ShownChange::What::End)
            host_->game_ended();
    }
}

void Game::report_changes(ShownChange::What last)
{
    AnimationStep step = animation_.take_step();
    step.changes.push_back({.what = last});
    report(step, true);
}

void Game::click_square(int square)
{
    bool refused = false;
    if (!animation_.busy() && !game_over_pending_) {
        const bool ball = model_.squares[static_cast<std::size_t>(square)].holds_ball();
        if (model_.selected && !ball)
            refused = !make_move(*model_.selected, square);
        else if (ball)
            select(square);
    }
    AnimationStep step = animation_.take_step();
    if (refused) {
        host_->move_refused(square);
        step.changes.push_back({.what = ShownChange::What::Sound, .sound = Sound::Refusal});
    }
    report(step, true);
}

void Game::click_preview()
{
    report(animation_.take_step(), true);
}

void Game::drop_selection()
{
    if (!model_.selected || animation_.travelling())
        return;
    model_.selected.reset();
    rules_.clear_reachable();
    animation_.set_selection(std::nullopt);
    report(animation_.take_step(), true);
}

void Game::select(int square)
{
    model_.selected = square;
    rules_.clear_reachable();
    rules_.mark_reachable(square);
    animation_.set_selection(square);
}

// The ball on `from` goes to `to` by the rules, and the record takes the
// move; the animation gets its outcome. False when no route leads there.
bool Game::make_move(int from, int to)
{
    const BeforeTravel before{model_,          random_.state(), record_.steps.size(),
                              seeds_to_reuse_, standing_moves_, to_make_again_};
    MoveOutcome outcome = rules_.move(from, to);
    if (outcome.route.empty())
        return false;
    before_travel_ = before;
    record_.steps.push_back({RecordedStep::Kind::Move, from, to, outcome.seeds});
    ++standing_moves_;
    GameReplay::follow_move(to_make_again_, from, to);
    if (outcome.game_over)
        ending_ = Ending{before.model.resting(), outcome.owed_to_new_game};
    last_move_ = outcome;
    animation_.begin_move(std::move(outcome));
    return true;
}

// Every drop seeds the generator from the clock, unless a move was taken back:
// then the drops made again take the seeds that move's drops took.
std::int64_t Game::next_seed()
{
    if (seeds_to_reuse_.empty())
        return random_.clock_seconds();
    const std::int64_t seed = seeds_to_reuse_.front();
    seeds_to_reuse_.erase(seeds_to_reuse_.begin());
    return seed;
}

Cursor Game::cursor(int square) const
{
    if (animation_.busy())
        return Cursor::Plain;
    const bool shows_ball = !animation_.square(square).empty();
    if (model_.selected && !shows_ball)
        return model_.squares[static_cast<std::size_t>(square)].reachable ? Cursor::Pick : Cursor::Refuse;
    if (!model_.selected && shows_ball)
        return Cursor::Pick;
    return Cursor::Plain;
}

void Game::start_first_game()
{
    begin_record(0);
    const MoveOutcome outcome = rules_.first_balls();
    record_.first_seeds = outcome.seeds;
    animation_.show_first_balls(outcome);
    report(animation_.take_step(), true);
}

void Game::start_new_game()
{
    const int owed = drops_after_new_game_.value_or(0);
    drops_after_new_game_.reset();
    begin_record(owed);
    game_over_pending_ = false;
    ending_.reset();
    const MoveOutcome outcome = rules_.new_board(owed);
    record_.first_seeds = outcome.seeds;
    if (outcome.game_over)
        ending_ = Ending{model_.resting(), outcome.owed_to_new_game};
    animation_.show_new_board(outcome);
    report(animation_.take_step(), true);
}

// The game is over from here on; the host hears of it once its last balls
// have come to rest.
void Game::end_shown()
{
    game_over_pending_ = true;
    board_before_end_ = ending_ ? ending_->board_before : model_.resting();
    if (ending_)
        drops_after_new_game_ = ending_->owed;
    ending_.reset();
    model_.selected.reset();
    rules_.clear_reachable();
}

void Game::end_game()
{
    if (game_over_pending_) {
        // A move's end whose last balls still land is shown at once.
        if (animation_.end_to_report()) {
            animation_.finish(model_);
            report(animation_.take_step(), true);
        }
        return;
    }
    take_travel_back();
    animation_.finish(model_);
    ending_.reset();
    end_shown();
    report_changes(ShownChange::What::End);
}

void Game::come_to_rest()
{
    take_travel_back();
    animation_.finish(model_);
    report(animation_.take_step(), true);
}

// A ball still on its way has not made its move: the game goes back to
// before it, and the record forgets it.
void Game::take_travel_back()
{
    if (!animation_.travelling())
        return;
    const BeforeTravel& before = before_travel_;
    model_ = before.model;
    random_.seed(before.generator);
    record_.steps.resize(before.steps);
    seeds_to_reuse_ = before.seeds_to_reuse;
    standing_moves_ = before.standing_moves;
    to_make_again_ = before.to_make_again;
    ending_.reset();
    last_move_ = {};
}

bool Game::has_move_to_take_back() const
{
    if (game_over_pending_ || ending_)
        return false;
    return standing_moves_ > 0;
}

bool Game::undo()
{
    if (animation_.busy() || !has_move_to_take_back())
        return false;
    const std::vector<RecordedStep> standing = GameReplay::standing_moves(record_.steps);
    std::vector<std::int64_t> reuse = standing.back().seeds;
    reuse.insert(reuse.end(), seeds_to_reuse_.begin(), seeds_to_reuse_.end());
    std::vector<RecordedStep> to_make_again = to_make_again_;
    to_make_again.push_back(standing.back());
    if (!undo_by_replay())
        return false;
    seeds_to_reuse_ = std::move(reuse);
    to_make_again_ = std::move(to_make_again);
    record_.steps.push_back({RecordedStep::Kind::Undo, 0, 0, {}});
    standing_moves_ = static_cast<int>(standing.size()) - 1;
    last_move_ = {};
    // The ball that moved shows at rest on its square again, and is not selected.
    model_.selected.reset();
    rules_.clear_reachable();
    animation_.finish(model_);
    report_changes(ShownChange::What::Rest);
    return true;
}

bool Game::has_move_to_make_again() const
{
    return !to_make_again_.empty() && !game_over_pending_ && !ending_;
}

bool Game::redo()
{
    if (animation_.busy() || !has_move_to_make_again())
        return false;
    const RecordedStep move = to_make_again_.back();
    model_.selected.reset();
    rules_.clear_reachable();
    if (!make_move(move.from, move.to)) {
        to_make_again_.clear();
        report(animation_.take_step(), true);
        return false;
    }
    // A move that ends the game shows its end as any move does.
    if (!ending_) {
        animation_.finish(model_);
        report_changes(ShownChange::What::Rest);
    } else {
        report(animation_.take_step(), true);
    }
    return true;
}

// The record without its last standing move, played again, is the game
// before that move: the developer controls' changes and the position a
// restored game began from are in the record too.
bool Game::undo_by_replay()
{
    GameRecord shorter = record_;
    shorter.steps.push_back({RecordedStep::Kind::Undo, 0, 0, {}});
    GameReplay replay(shorter);
    while (replay.play_next()) {}
    if (!replay.problem().empty() || replay.moves_played() != replay.move_count())
        return false;
    BoardModel before = replay.model();
    before.regular_mode = model_.regular_mode;
    model_ = before;
    random_.seed(replay.generator_state());
    return true;
}

RestingBoard Game::resting_board() const
{
    return animation_.travelling() ? before_travel_.model.resting() : model_.resting();
}

void Game::restore(const RestingBoard& game)
{
    for (int n = 0; n < board::kSquares; ++n) {
        const Square& saved = game.squares[static_cast<std::size_t>(n)];
        model_.squares[static_cast<std::size_t>(n)] = Square{saved.colour, saved.kind};
    }
    model_.score = game.score;
    model_.extra_balls = game.extra_balls;
    model_.ball_count = rules_.count_balls();
    begin_record(0);
    record_.position = StartPosition{ball_characters::line_of(model_.squares), model_.score, model_.extra_balls};
    animation_.show_board(model_, true);
    report(animation_.take_step(), true);
}

// A game begins: its record holds how the board, the preview and the
// generator stand, and takes the seeds and moves from here on.
void Game::begin_record(int owed_balls)
{
    record_ = {};
    standing_moves_ = 0;
    seeds_to_reuse_.clear();
    to_make_again_.clear();
    record_.mode = model_.regular_mode ? GameMode::Regular : GameMode::Difficult;
    record_.start_seed = random_.state();
    record_.preview = ball_characters::line_of(model_.preview);
    record_.preview_slot = model_.preview_slot;
    record_.owed_balls = owed_balls;
}

void Game::continue_record(const GameRecord& record, const BoardModel& replayed)
{
    record_ = record;
    model_.preview = replayed.preview;
    model_.preview_slot = replayed.preview_slot;
    model_.ball_count = replayed.ball_count;
    seeds_to_reuse_ = GameReplay::seeds_to_reuse(record.steps);
    standing_moves_ = static_cast<int>(GameReplay::standing_moves(record.steps).size());
    to_make_again_ = GameReplay::moves_to_make_again(record.steps);
    animation_.show_preview(model_);
    // The moves that stand can now be taken back.
    report(animation_.take_step(), true);
}

GameRecord Game::record() const
{
    GameRecord record = record_;
    if (animation_.travelling())
        record.steps.resize(before_travel_.steps);
    const RestingBoard board = resting_board();
    record.score = board.score;
    record.board = ball_characters::line_of(board.squares);
    return record;
}

namespace {

RecordedStep change_of(RecordedStep::Kind kind, int balls = 0)
{
    RecordedStep change;
    change.kind = kind;
    change.balls = balls;
    return change;
}

}  // namespace

void Game::record_change(const RecordedStep& change)
{
    record_.steps.push_back(change);
    to_make_again_.clear();
}

void Game::add_points(int balls)
{
    record_change(change_of(RecordedStep::Kind::AddPoints, balls));
    rules_.add_points(balls);
    animation_.show_score(model_.score);
    report(animation_.take_step(), true);
}

// A ball on its way goes back first: the board shifts as it stands at rest,
// then the rows through the line that stays in the middle are taken off.
void Game::mirror_board()
{
    come_to_rest();
    model_.selected.reset();
    animation_.set_selection(std::nullopt);
    record_change(change_of(RecordedStep::Kind::Mirror));
    const std::vector<int> middle = rules_.mirror_board();
    animation_.show_board(model_, false);
    for (const RowRemoval& removal : rules_.take_rows_through(middle))
        animation_.show_removal(removal);
    report(animation_.take_step(), true);
}

// A count that is true already changes nothing, and the record takes no step.
int Game::recount_balls()
{
    const int count = rules_.count_balls();
    if (count != model_.ball_count)
        record_change(change_of(RecordedStep::Kind::CountBalls));
    model_.ball_count = count;
    return count;
}

void Game::set_model(const BoardModel& model)
{
    model_ = model;
    to_make_again_.clear();
    animation_.finish(model_);
    report(animation_.take_step(), true);
}
