/*
 * Turns the outcomes of moves into the changes each tick shows. Squares, score and preview change
 * only through show functions, which update the shown state and note the change in `step_` for
 * take_step to hand over. begin_move stores an outcome and move_tick walks its route; on arrival
 * the rest becomes marks in `vanishing_`, entries in `landing_` or rows waiting in
 * `rows_once_landed_`, and animation_tick plays these off. While balls vanish, blinking and
 * landing stand still.
 */
#include "engine/BoardAnimation.h"

#include "engine/Assert.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int kLastLandingFrame = 4;
constexpr int kFirstBlinkFrame = 6;
constexpr int kLastBlinkFrame = 10;

// A ball starts to vanish at its fourth frame, a special at its third.
int first_vanishing_frame(const Square& ball)
{
    return ball.colour == BoardModel::kSpecial ? 3 : 4;
}

// The copy leaves `reachable` false: a mark for the selected ball is not part of what a square
// shows.
ShownSquare at_rest(const Square& ball)
{
    return ShownSquare{Square{ball.colour, ball.kind}, library_names::kRestFrame};
}
}  // namespace

AnimationStep BoardAnimation::take_step()
{
    return std::exchange(step_, AnimationStep{});
}

void BoardAnimation::note(ShownChange change)
{
    step_.changes.push_back(change);
}

void BoardAnimation::show(int square, const ShownSquare& shown)
{
    ORBELINE_ASSERT(square >= 0 && square <= board::kLastSquare && shown.ball.colour >= 0
                    && shown.ball.colour <= BoardModel::kSpecial && shown.frame >= 0
                    && shown.frame <= library_names::kLastFrame);
    squares_[static_cast<std::size_t>(square)] = shown;
    note({.what = ShownChange::What::Square, .place = square, .square = shown});
}

void BoardAnimation::show_board(const BoardModel& model, bool report_all)
{
    for (int square = 0; square < board::kSquares; ++square) {
        const ShownSquare rest = at_rest(model.squares[static_cast<std::size_t>(square)]);
        if (report_all || squares_[static_cast<std::size_t>(square)] != rest)
            show(square, rest);
    }
    show_preview(model, report_all);
    if (report_all || score_ != model.score)
        show_score(model.score);
}

void BoardAnimation::show_score(int score)
{
    score_ = score;
    note({.what = ShownChange::What::Score, .score = score});
}

void BoardAnimation::show_preview(const BoardModel& model, bool report_all)
{
    for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot) {
        const Square& ball = model.preview[static_cast<std::size_t>(slot)];
        if (report_all || preview(slot) != ball)
            show_preview_slot(slot, ball);
    }
}

// A special in the preview is always of a kind.
void BoardAnimation::show_preview_slot(int slot, const Square& ball)
{
    ORBELINE_ASSERT(ball.colour != BoardModel::kSpecial || ball.kind != SpecialKind::None);
    preview_[static_cast<std::size_t>(slot)] = ball;
    note({.what = ShownChange::What::Preview, .place = slot, .ball = ball});
}

void BoardAnimation::set_selection(std::optional<int> selected)
{
    // Only a blinking ball is put to rest. One selected while it lands has a frame of at most 4
    // and goes on landing.
    if (selected_) {
        const ShownSquare& shown = square(*selected_);
        if (shown.frame >= kFirstBlinkFrame)
            show(*selected_, at_rest(shown.ball));
    }
    selected_ = selected;
}

// The route must not be empty, and its front must be the square the ball stands on. The first tick
// puts the ball back there, so a route of four squares arrives on the fourth tick.
void BoardAnimation::begin_move(MoveOutcome outcome)
{
    ball_at_ = outcome.route.front();
    route_step_ = 0;
    move_ = std::move(outcome);
}

AnimationStep BoardAnimation::move_tick()
{
    if (move_) {
        // A copy, since the square is emptied before the ball is shown on the next one. Its frame
        // travels along, and moving `selected_` with it lets the blink continue on the way.
        const ShownSquare ball = square(ball_at_);
        forget_landing(ball_at_);
        show(ball_at_, ShownSquare{});
        ball_at_ = move_->route[route_step_++];
        selected_ = ball_at_;
        show(ball_at_, ball);
        if (route_step_ == move_->route.size())
            arrive();
    }
    return take_step();
}

// The ball comes to rest where its route ends: its row vanishes, or the new
// balls land.
void BoardAnimation::arrive()
{
    // The move is taken out first: while `move_` is set, busy() holds and show_drops would report
    // no rest.
    const MoveOutcome outcome = std::move(*move_);
    move_.reset();
    show(ball_at_, at_rest(square(ball_at_).ball));
    if (outcome.row)
        show_removal(*outcome.row);
    else
        show_drops(outcome, true);
    selected_.reset();
}

void BoardAnimation::show_new_board(const MoveOutcome& outcome)
{
    stop_everything();
    // stop_everything leaves this flag alone, so a new game has to clear it here.
    game_over_ = false;
    show_score(0);
    for (int square = 0; square < board::kSquares; ++square)
        show(square, ShownSquare{});
    show_drops(outcome, true);
}

void BoardAnimation::show_first_balls(const MoveOutcome& outcome)
{
    show_drops(outcome, false);
}

// In the order the rules made them: a ball that drops on a square freed by
// a row when the board was full lands there once the row has vanished.
void BoardAnimation::show_drops(const MoveOutcome& outcome, bool report_rest)
{
    auto rows_when_full = outcome.rows_when_full.begin();
    // A removal with drops_before 2 shows after the first two drops and before the third. The
    // single forward pass needs the removals sorted by that count; the call after the loop shows
    // those that follow the last drop.
    const auto show_rows_when_full = [&](std::size_t drops_shown) {
        for (; rows_when_full != outcome.rows_when_full.end() && rows_when_full->drops_before <= drops_shown;
             ++rows_when_full)
            show_removal(rows_when_full->removal);
    };
    for (std::size_t drop = 0; drop < outcome.drops.size(); ++drop) {
        show_rows_when_full(drop);
        const DroppedBall& dropped = outcome.drops[drop];
        landing_.push_back({dropped.square, dropped.ball, 0});
        show(dropped.square, ShownSquare{dropped.ball, 0});
        if (dropped.row)
            show_removal(*dropped.row);
        show_preview_slot(dropped.preview_slot, dropped.next);
    }
    show_rows_when_full(outcome.drops.size());
    rows_once_landed_.insert(rows_once_landed_.end(), outcome.rows_once_landed.begin(), outcome.rows_once_landed.end());
    for (int sound = 0; sound < outcome.drop_sounds; ++sound)
        note({.what = ShownChange::What::Sound, .sound = Sound::Drop});
    // Balls that are only landing do not make the board busy, so the rest can be reported while
    // they still grow.
    if (outcome.game_over)
        show_game_over();
    else if (report_rest && !busy())
        note({.what = ShownChange::What::Rest});
}

// The balls of the last drop go on landing and the rows on vanishing: the
// end is reported once the board is at rest, every frame shown.
void BoardAnimation::show_game_over()
{
    // Waiting rows count as busy and would hold the end back.
    rows_once_landed_.clear();
    game_over_ = true;
    end_to_report_ = true;
    step_.game_over_begins = true;
    report_end_at_rest();
}

void BoardAnimation::report_end_at_rest()
{
    // Asked when the game ends and again on every animation tick; clearing the flag makes the end
    // come once.
    if (!end_to_report_ || busy() || !landing_.empty())
        return;
    end_to_report_ = false;
    note({.what = ShownChange::What::End});
}

void BoardAnimation::show_removal(const RowRemoval& removal)
{
    for (const VanishingBall& ball : removal.balls)
        mark(ball);
    show_score(removal.score);
    note({.what = ShownChange::What::Sound, .sound = Sound::Row});
}

void BoardAnimation::mark(const VanishingBall& ball)
{
    forget_landing(ball.square);
    const auto same_square = [&ball](const Vanishing& v) { return v.square == ball.square; };
    // A ball in two crossing rows is marked once, so its countdown does not start over.
    if (std::any_of(vanishing_.begin(), vanishing_.end(), same_square))
        return;
    const int frame = first_vanishing_frame(ball.marked);
    // `marked` shows now, `ball` from the next step on. A plain ball marked at frame 4 shows 3, 2,
    // 1 and 0 on four steps, and the fifth empties the square.
    show(ball.square, ShownSquare{ball.marked, frame});
    vanishing_.push_back({ball.square, ShownSquare{ball.ball, frame}});
}

// A ball that is moved or taken off while it lands stops landing there.
void BoardAnimation::forget_landing(int square)
{
    landing_.erase(
        std::remove_if(landing_.begin(), landing_.end(), [square](const Landing& l) { return l.square == square; }),
        landing_.end());
}

AnimationStep BoardAnimation::animation_tick()
{
    if (!vanish_running_) {
        blink();
        advance_landing();
        step_.before_vanishing = step_.changes.size();
    }
    // Rows marked by advance_landing just above take their first step in this same tick;
    // `before_vanishing` tells the caller where those frames begin.
    if (!vanishing_.empty()) {
        vanish_running_ = true;
        step_vanishing();
        if (vanishing_.empty()) {
            vanish_running_ = false;
            // A travelling ball reports its own rest after it arrives, and a finished game reports
            // its end instead.
            if (!travelling() && !game_over_)
                note({.what = ShownChange::What::Rest});
        }
    }
    report_end_at_rest();
    return take_step();
}

void BoardAnimation::blink()
{
    if (!selected_)
        return;
    ShownSquare shown = square(*selected_);
    // Frames below rest belong to a landing ball, which advance_landing steps.
    if (shown.empty() || shown.frame < library_names::kRestFrame)
        return;
    // After frame 10 the blink returns to 6, not to the rest frame.
    shown.frame = shown.frame >= kLastBlinkFrame ? kFirstBlinkFrame : shown.frame + 1;
    show(*selected_, shown);
}

// Each landing ball grows by a frame; a grown one comes to rest, and then
// the rows the new balls complete once landed vanish.
void BoardAnimation::advance_landing()
{
    bool landed = false;
    // A ball dropped at frame 0 shows 1 to 4 on four ticks and rests on the fifth.
    for (auto it = landing_.begin(); it != landing_.end();) {
        if (it->frame < kLastLandingFrame) {
            ++it->frame;
            show(it->square, ShownSquare{it->ball, it->frame});
            ++it;
        } else {
            show(it->square, at_rest(it->ball));
            it = landing_.erase(it);
            landed = true;
        }
    }
    // One ball coming to rest is enough to start all waiting rows; mark then ends the landing of
    // any ball they take.
    if (landed && !rows_once_landed_.empty()) {
        const std::vector<RowRemoval> rows = std::move(rows_once_landed_);
        rows_once_landed_.clear();
        for (const RowRemoval& removal : rows)
            show_removal(removal);
    }
}

void BoardAnimation::step_vanishing()
{
    for (auto it = vanishing_.begin(); it != vanishing_.end();) {
        if (it->shown.frame > 0) {
            --it->shown.frame;
            show(it->square, it->shown);
            ++it;
        } else {
            show(it->square, ShownSquare{});
            it = vanishing_.erase(it);
        }
    }
}

void BoardAnimation::finish(const BoardModel& model)
{
    // Read before stop_everything clears it, or the waiting end would be lost.
    const bool end_waiting = end_to_report_;
    stop_everything();
    show_board(model, false);
    if (end_waiting)
        note({.what = ShownChange::What::End});
}

// The squares and the changes already noted stay as they are, so a caller must show a board
// afterwards.
void BoardAnimation::stop_everything()
{
    move_.reset();
    landing_.clear();
    vanishing_.clear();
    rows_once_landed_.clear();
    vanish_running_ = false;
    selected_.reset();
    end_to_report_ = false;
}

bool BoardAnimation::settled() const
{
    if (busy() || !landing_.empty())
        return false;
    // busy() knows nothing of blinking, so the frames themselves are checked.
    return std::all_of(squares_.begin(), squares_.end(), [](const ShownSquare& s) { return s.empty() || s.at_rest(); });
}
