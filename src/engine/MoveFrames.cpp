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

// The timers of the Normal speed, and the blink before the selected ball sets off.
constexpr int kMoveMs = 85;
constexpr int kAnimationMs = 150;
constexpr int kBlinkTicks = 3;
// More ticks than the longest move, its rows and its drop take together.
constexpr int kMostTicks = 1000;

// Hears only of a refused move; what the board shows is read from the game.
class QuietHost : public GameHost {
public:
    void square_changed(int /*square*/) override {}
    void preview_changed(int /*slot*/) override {}
    void score_changed(int /*score*/) override {}
    void cursors_changed() override {}
    bool picture_available(std::string_view /*name*/) override { return true; }
    void play_sound_effect(Sound /*sound*/) override {}
    void move_refused(int /*square*/) override { refused = true; }
    void game_ended() override {}
    void board_at_rest() override {}

    bool refused = false;
};

// The game of the record as it began, its first drop landed, drawing the
// record's seeds in order.
class RecordedGame {
public:
    explicit RecordedGame(const GameRecord& record)
        : moves_(GameReplay::standing_moves(record.steps)), seeds_(record.first_seeds)
    {
        for (const RecordedStep& move : moves_)
            seeds_.insert(seeds_.end(), move.seeds.begin(), move.seeds.end());
        game_ = std::make_unique<Game>(&host_, record.mode == GameMode::Regular, false);
        game_->random_source().set_clock([this]() -> std::time_t {
            const std::size_t taken = taken_++;
            return taken < seeds_.size() ? static_cast<std::time_t>(seeds_[taken]) : 0;
        });
        game_->random_source().seed(static_cast<std::uint32_t>(record.start_seed));
        game_->set_model(GameReplay::starting_model(record));
        if (record.owed_balls > 0)
            game_->owe_to_new_game(record.owed_balls);
        game_->start_new_game();
        tick_to_rest();
    }

    const RecordedStep& move(int number) const { return moves_[static_cast<std::size_t>(number - 1)]; }
    Game& game() { return *game_; }

    // The move made at once, unseen, and its board brought to rest.
    bool play(int number)
    {
        host_.refused = false;
        game_->click_square(move(number).from);
        game_->click_square(move(number).to);
        tick_to_rest();
        return !host_.refused && !game_->game_over_pending();
    }

private:
    void tick_to_rest()
    {
        for (int tick = 0; tick < kMostTicks && !game_->settled() && !game_->game_over_pending(); ++tick) {
            game_->move_step();
            game_->animation_tick();
        }
    }

    QuietHost host_;
    std::vector<RecordedStep> moves_;
    std::vector<std::int64_t> seeds_;
    std::size_t taken_ = 0;
    std::unique_ptr<Game> game_;
};

ShownFrame frame_of(const Game& game, int at_ms)
{
    ShownFrame frame;
    frame.at_ms = at_ms;
    const BoardAnimation& shown = game.shown();
    for (int square = 0; square < board::kSquares; ++square)
        frame.squares[static_cast<std::size_t>(square)] = ball_pictures::of_square(shown.square(square));
    for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
        frame.preview[static_cast<std::size_t>(slot)]
            = ball_pictures::of_preview(shown.preview(slot)).value_or(library_names::kEmpty);
    frame.score = shown.score();
    return frame;
}

bool shows_the_same(const ShownFrame& one, const ShownFrame& other)
{
    return one.squares == other.squares && one.preview == other.preview && one.score == other.score;
}

// The two timers run from the move's start, the one due first ticking first
// and the move timer first on a tie. The ball blinks for three animation
// ticks and sets off at the next moment a timer is due.
class MoveClock {
public:
    explicit MoveClock(Game& game) : game_(game) {}

    int now() const { return now_ms_; }
    // Moves the clock on to the next moment a timer is due; with `tick`,
    // the timers due then tick.
    void advance(bool tick)
    {
        const int next_move = (now_ms_ / kMoveMs + 1) * kMoveMs;
        const int next_animation = (now_ms_ / kAnimationMs + 1) * kAnimationMs;
        now_ms_ = std::min(next_move, next_animation);
        if (!tick)
            return;
        if (next_move <= next_animation)
            game_.move_step();
        if (next_animation <= next_move)
            game_.animation_tick();
    }

private:
    Game& game_;
    int now_ms_ = 0;
};

}  // namespace

std::vector<ShownFrame> frames_of_move(const GameRecord& record, int number)
{
    const std::vector<RecordedStep> moves = GameReplay::standing_moves(record.steps);
    if (number < 1 || number > static_cast<int>(moves.size()) || !record.replayable
        || !GameReplay::check(record).empty())
        return {};
    RecordedGame played(record);
    for (int before = 1; before < number; ++before)
        if (!played.play(before))
            return {};

    Game& game = played.game();
    std::vector<ShownFrame> frames;
    const auto note = [&](int at_ms) {
        ShownFrame frame = frame_of(game, at_ms);
        if (frames.empty() || !shows_the_same(frames.back(), frame))
            frames.push_back(std::move(frame));
    };
    MoveClock clock(game);
    game.click_square(played.move(number).from);
    note(0);
    while (clock.now() <= kBlinkTicks * kAnimationMs) {
        clock.advance(clock.now() < kBlinkTicks * kAnimationMs);
        if (clock.now() <= kBlinkTicks * kAnimationMs)
            note(clock.now());
    }
    game.click_square(played.move(number).to);
    note(clock.now());
    for (int tick = 0; tick < kMostTicks && !(game.settled() && !game.shown().end_to_report()); ++tick) {
        clock.advance(true);
        note(clock.now());
    }
    return frames;
}
