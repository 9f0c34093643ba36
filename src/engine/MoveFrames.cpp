/*
 * Replays moves on a live Game without a window, against a simulated clock, and collects a frame
 * each time the picture changes. frames_of_move rebuilds the position from a record: it feeds the
 * recorded seeds to the game's generator, lets the opening settle, rushes through the earlier
 * moves and hands the game to frames_of_play. That function clicks the two squares and ticks both
 * timers through a Timeline, comparing each snapshot with the last. Seeds are taken strictly in
 * sequence, so the position is right only if every earlier move is played, in order.
 */
#include "engine/MoveFrames.h"

#include "engine/BallPictures.h"
#include "engine/Game.h"
#include "engine/GameHost.h"
#include "engine/GameReplay.h"
#include "engine/LibraryNames.h"

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <memory>

namespace {
constexpr int kBlinksBeforeSettingOff = 3;
// Far more ticks than any move's animation takes: a bound, not a pace.
constexpr int kMostTicks = 10000;

// The game is played for its pictures alone: nothing is drawn or heard.
class UnseenHost : public GameHost {
public:
    void game_changed(const AnimationStep&) override {}
    void controls_changed() override {}
    void play_sound_effect(Sound) override {}
    void move_refused(int) override {}
    void game_ended() override {}
    void board_at_rest() override {}
};

// The time is left out on purpose: a tick that changes nothing visible must count as the same
// picture.
bool same_picture(const ShownFrame& a, const ShownFrame& b)
{
    return a.squares == b.squares && a.preview == b.preview && a.score == b.score;
}

// The two timers as they fire from the start of the move: the one due first,
// the move timer on a tie.
class Timeline {
public:
    explicit Timeline(TimerIntervals intervals) : intervals_(intervals) {}

    int now() const { return now_; }
    // Goes to the next tick; which timers fire then.
    void next(bool& move, bool& animation)
    {
        // The next multiple of each interval strictly after now_, so both intervals must be above
        // zero. With 85 and 150 the ticks fall at 85, 150, 170, 255, 300; at 2550 both timers fire
        // in one tick.
        const int next_move = (now_ / intervals_.move_ms + 1) * intervals_.move_ms;
        const int next_animation = (now_ / intervals_.animation_ms + 1) * intervals_.animation_ms;
        now_ = std::min(next_move, next_animation);
        move = next_move == now_;
        animation = next_animation == now_;
    }

private:
    TimerIntervals intervals_;
    int now_ = 0;
};

// Once a game over is pending, being settled is not enough: the end must also have been shown, so
// that its frames are still collected.
bool at_rest(const Game& game)
{
    return game.game_over_pending() ? !game.shown().end_to_report() && game.settled() : game.settled();
}

// Gives both timers one tick per round, with no regard to their intervals, and stops early at a
// pending game over, which the caller has to check.
void play_at_once(Game& game, int from, int to)
{
    game.click_square(from);
    game.click_square(to);
    for (int tick = 0; tick < kMostTicks && !game.settled() && !game.game_over_pending(); ++tick) {
        game.move_step();
        game.animation_tick();
    }
}
}  // namespace

ShownFrame shown_frame(const Game& game, int at_ms)
{
    ShownFrame frame;
    frame.at_ms = at_ms;
    for (int square = 0; square < board::kSquares; ++square)
        frame.squares[static_cast<std::size_t>(square)] = ball_pictures::of_square(game.shown().square(square));
    // A preview slot without a picture gets the empty square's name, so no entry is left blank.
    for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
        frame.preview[static_cast<std::size_t>(slot)]
            = ball_pictures::of_preview(game.shown().preview(slot)).value_or(library_names::kEmpty);
    frame.score = game.shown().score();
    return frame;
}

std::vector<ShownFrame> frames_of_play(Game& game, int from, int to, TimerIntervals intervals)
{
    std::vector<ShownFrame> frames;
    ShownFrame last = shown_frame(game, 0);
    // Compares with the snapshot before it, not with the first, so a picture that comes back later
    // gets a frame again.
    const auto note = [&](int at_ms) {
        ShownFrame now = shown_frame(game, at_ms);
        if (!same_picture(now, last))
            frames.push_back(now);
        last = std::move(now);
    };
    game.click_square(from);
    // An empty selection also differs from `from`, so this covers a click the game did not take.
    if (game.model().selected != from)
        return {};
    note(0);
    Timeline timeline(intervals);
    bool move = false;
    bool animation = false;
    // Only animation ticks count as blinks. At 85 and 150 ms the third falls at 450, and the ball
    // is sent off at the next tick, 510.
    for (int blinks = 0; blinks < kBlinksBeforeSettingOff;) {
        timeline.next(move, animation);
        if (move)
            game.move_step();
        if (animation) {
            game.animation_tick();
            ++blinks;
        }
        note(timeline.now());
    }
    // Only the time of this tick is used: the click takes the place of the timers' work.
    timeline.next(move, animation);
    game.click_square(to);
    // A refused move drops the blink frames gathered so far as well.
    if (!game.shown().travelling())
        return {};
    note(timeline.now());
    for (int tick = 0; tick < kMostTicks && !at_rest(game); ++tick) {
        timeline.next(move, animation);
        if (move)
            game.move_step();
        if (animation)
            game.animation_tick();
        note(timeline.now());
    }
    return frames;
}

// The game before the move is played from the record's start, each move at
// once, with the seeds the record took in the order its drops took them.
std::vector<ShownFrame> frames_of_move(const GameRecord& record, int number)
{
    const std::vector<RecordedStep> moves = GameReplay::standing_moves(record.steps);
    if (number < 1 || number > static_cast<int>(moves.size()) || !GameReplay::check(record).empty())
        return {};
    // Shared ownership keeps the seeds and the counter alive as long as the clock that reads them,
    // and copies of the clock advance the same counter.
    auto seeds = std::make_shared<std::vector<std::int64_t>>(record.first_seeds);
    for (const RecordedStep& move : moves)
        seeds->insert(seeds->end(), move.seeds.begin(), move.seeds.end());
    auto taken = std::make_shared<std::size_t>(0);
    // Declared before the game so that it is destroyed after it, as the game is given its address.
    UnseenHost host;
    Game game(&host, record.mode == GameMode::Regular, false);
    game.random_source().set_clock([seeds, taken]() -> std::time_t {
        const std::size_t next = (*taken)++;
        return next < seeds->size() ? static_cast<std::time_t>((*seeds)[next]) : 0;
    });
    game.random_source().seed(static_cast<std::uint32_t>(record.start_seed));
    game.set_model(GameReplay::starting_model(record));
    if (record.owed_balls > 0)
        game.owe_to_new_game(record.owed_balls);
    game.start_new_game();
    for (int tick = 0; tick < kMostTicks && !game.settled() && !game.game_over_pending(); ++tick) {
        game.move_step();
        game.animation_tick();
    }
    for (int played = 1; played < number; ++played) {
        if (game.game_over_pending())
            return {};
        const RecordedStep& move = moves[static_cast<std::size_t>(played - 1)];
        play_at_once(game, move.from, move.to);
    }
    if (game.game_over_pending())
        return {};
    const RecordedStep& move = moves[static_cast<std::size_t>(number - 1)];
    // The resting board comes first; the selected ball may follow as a second frame that is also
    // at 0 ms.
    std::vector<ShownFrame> frames{shown_frame(game, 0)};
    const std::vector<ShownFrame> played = frames_of_play(game, move.from, move.to);
    if (played.empty())
        return {};
    frames.insert(frames.end(), played.begin(), played.end());
    return frames;
}
