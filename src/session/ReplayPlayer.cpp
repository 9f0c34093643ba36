#include "session/ReplayPlayer.h"

#include "engine/Game.h"
#include "engine/GameReplay.h"
#include "protocol/CoreText.h"
#include "session/AnimationSpeed.h"
#include "session/ReplayView.h"

#include <algorithm>

namespace {
// More ticks than the longest move, its rows and its drop take together.
constexpr int kMostTicksPerMove = 1000;
// One frame of a screen that shows 60 a second.
constexpr int kFrameMs = 17;
constexpr int kRestTicks = 4;
constexpr int kSelectedTicks = 3;
}  // namespace

ReplayPlayer::Pace ReplayPlayer::pace_of(int speed)
{
    if (speed == kFastestSpeed)
        return {kFrameMs, kFrameMs, 2, 1, true};
    const AnimationSpeed& timers = animation_speed(speed);
    return {timers.move_ms, timers.animation_ms, kRestTicks, kSelectedTicks, false};
}

ReplayPlayer::ReplayPlayer(const GameRecord& record, int speed, ReplayView& view)
    : record_(record), moves_(GameReplay::standing_moves(record.steps)), view_(view), refusal_(refusal_of(record))
{
    seeds_ = record_.first_seeds;
    for (const RecordedStep& move : moves_)
        seeds_.insert(seeds_.end(), move.seeds.begin(), move.seeds.end());
    connect(&move_timer_, &QTimer::timeout, this, &ReplayPlayer::move_tick);
    connect(&animation_timer_, &QTimer::timeout, this, &ReplayPlayer::animation_tick);
    set_speed(is_chosen_speed(speed) ? speed : kSlowestSpeed);
    build(0);
}

ReplayPlayer::~ReplayPlayer() = default;

// A record is watched only when the rules alone lead from its start to its
// end: anything else would show a game that was not played.
QString ReplayPlayer::refusal_of(const GameRecord& record)
{
    if (!record.moves_alone())
        return tr("This game was changed by other means than its moves and cannot be watched.");
    const std::string problem = GameReplay::check(record);
    if (!problem.empty())
        return tr("This game cannot be watched: %1.").arg(core_text::to_qt(problem));
    return {};
}

// The game from its start to the end of `moves` moves, at once and unseen;
// the view is told once it stands.
void ReplayPlayer::build(int moves)
{
    quiet_ = true;
    start_game();
    moves_played_ = 0;
    phase_ = Phase::Resting;
    play_quietly_to(moves);
    if (!watchable() || moves_played_ >= move_count() || game_->game_over_pending())
        phase_ = Phase::Finished;
}

// From the game at rest or a move under way on to the end of `moves` moves,
// unseen and unheard.
void ReplayPlayer::play_quietly_to(int moves)
{
    quiet_ = true;
    if (move_under_way())
        play_to_rest();
    while (watchable() && moves_played_ < moves && phase_ == Phase::Resting) {
        select_next();
        play_to_rest();
    }
    ticks_left_ = pace_.rest_ticks;
    quiet_ = false;
}

// The new game as the record says it began: the generator's state, the
// preview, the balls the game before owed, and the first drop at rest.
void ReplayPlayer::start_game()
{
    seeds_taken_ = 0;
    GameHost* host = this;
    game_ = std::make_unique<Game>(host, record_.mode == GameMode::Regular, false);
    game_->random_source().set_clock([this]() -> std::time_t {
        const qsizetype taken = seeds_taken_++;
        return taken < static_cast<qsizetype>(seeds_.size()) ? static_cast<std::time_t>(seeds_[taken]) : 0;
    });
    game_->random_source().seed(static_cast<std::uint32_t>(record_.start_seed));
    game_->set_model(GameReplay::starting_model(record_));
    if (record_.owed_balls > 0)
        game_->owe_to_new_game(record_.owed_balls);
    game_->start_new_game();
    for (int tick = 0; tick < kMostTicksPerMove && !game_->settled() && !game_->game_over_pending(); ++tick) {
        game_->move_step();
        game_->animation_tick();
    }
}

void ReplayPlayer::pause()
{
    paused_ = true;
    update_timers();
    view_.position_changed();
}

void ReplayPlayer::resume()
{
    paused_ = false;
    update_timers();
    view_.position_changed();
}

void ReplayPlayer::toggle_pause()
{
    if (paused_)
        resume();
    else
        pause();
}

void ReplayPlayer::step_forward()
{
    if (finished())
        return;
    if (!move_under_way())
        select_next();
    play_to_rest();
    view_.position_changed();
}

void ReplayPlayer::step_back()
{
    if (!watchable())
        return;
    build(std::max(0, moves_played_ - 1));
    update_timers();
    view_.game_replaced();
    view_.position_changed();
}

void ReplayPlayer::go_to(int moves)
{
    if (!watchable())
        return;
    moves = std::clamp(moves, 0, move_count());
    if (moves > moves_played_ || (moves == moves_played_ && !move_under_way()))
        play_quietly_to(moves);
    else
        build(moves);
    update_timers();
    view_.game_replaced();
    view_.position_changed();
}

void ReplayPlayer::faster()
{
    set_speed(std::min(kFastestSpeed, speed_ + 1));
    view_.position_changed();
}

void ReplayPlayer::slower()
{
    set_speed(std::max(kSlowestSpeed, speed_ - 1));
    view_.position_changed();
}

void ReplayPlayer::set_speed(int speed)
{
    speed_ = speed;
    pace_ = pace_of(speed);
    move_timer_.setInterval(pace_.move_ms);
    animation_timer_.setInterval(pace_.animation_ms);
}

void ReplayPlayer::update_timers()
{
    if (running()) {
        if (!move_timer_.isActive())
            move_timer_.start();
        if (!animation_timer_.isActive())
            animation_timer_.start();
    } else {
        move_timer_.stop();
        animation_timer_.stop();
    }
}

void ReplayPlayer::move_tick()
{
    if (!running() || phase_ != Phase::Moving)
        return;
    game_->move_step();
    if (game_->settled() || game_->game_over_pending())
        end_move();
}

// At rest the pause after a move runs out; a selected ball blinks until it
// sets off; a move's rows and drop run their course.
void ReplayPlayer::animation_tick()
{
    if (!running())
        return;
    switch (phase_) {
    case Phase::Resting:
        if (--ticks_left_ <= 0)
            select_next();
        break;
    case Phase::Selected:
        game_->animation_tick();
        if (--ticks_left_ > 0)
            break;
        if (pace_.move_at_once)
            play_to_rest();
        else
            set_off();
        break;
    case Phase::Moving:
        game_->animation_tick();
        if (game_->settled() || game_->game_over_pending())
            end_move();
        break;
    case Phase::Finished: break;
    }
}

void ReplayPlayer::select_next()
{
    game_->click_square(moves_[static_cast<std::size_t>(moves_played_)].from);
    phase_ = Phase::Selected;
    ticks_left_ = pace_.selected_ticks;
}

void ReplayPlayer::set_off()
{
    game_->click_square(moves_[static_cast<std::size_t>(moves_played_)].to);
    phase_ = Phase::Moving;
}

// The move under way, its rows and its drop run their course at once.
void ReplayPlayer::play_to_rest()
{
    if (phase_ == Phase::Selected)
        set_off();
    for (int tick = 0; tick < kMostTicksPerMove && phase_ == Phase::Moving; ++tick) {
        if (game_->settled() || game_->game_over_pending()) {
            end_move();
            break;
        }
        game_->move_step();
        game_->animation_tick();
    }
}

void ReplayPlayer::end_move()
{
    ++moves_played_;
    ticks_left_ = pace_.rest_ticks;
    if (moves_played_ >= move_count() || game_->game_over_pending()) {
        phase_ = Phase::Finished;
        update_timers();
    } else {
        phase_ = Phase::Resting;
    }
    if (!quiet_)
        view_.position_changed();
}

void ReplayPlayer::game_changed(const AnimationStep& step)
{
    if (!quiet_ && step.shows_change())
        emit shown_changed();
}

void ReplayPlayer::play_sound_effect(Sound sound)
{
    if (!quiet_)
        view_.play_sound(sound);
}
