// New balls from the preview and the end of a game.
#include "engine/GameRules.h"

#include <algorithm>

namespace {
constexpr int kCrowded = board::kSquares * 6 / 10;  // 48 balls: 60 % of the board
constexpr int kBallsPerDrop = 3;
constexpr int kRegularOdds = 12;
constexpr int kDifficultOdds = 25;
}  // namespace

void GameRules::add_new_balls(MoveOutcome& outcome)
{
    int n = kBallsPerDrop;
    if (model_.regular_mode && model_.ball_count != 0 && model_.ball_count > kCrowded)
        n = 2;
    n += model_.extra_balls;
    model_.extra_balls = 0;
    drop_balls(n, outcome);
}

// A drop that ends the game stops there; the balls it still owes fall on the
// new board once the player has seen the end.
void GameRules::drop_balls(int n, MoveOutcome& outcome)
{
    bool full = false;
    for (int i = 0; i < n; ++i) {
        if (model_.ball_count < board::kSquares)
            drop_ball(outcome);
        else
            full = true;
        if (game_over_) {
            outcome.owed_to_new_game = n - i - 1;
            return;
        }
    }
    ++outcome.drop_sounds;
    model_.selected.reset();
    if (full)
        game_ends(outcome);
}

// Each ball seeds the generator first. On a board with one empty square
// left the game is over instead, unless the balls still landing complete a row.
bool GameRules::drop_ball(MoveOutcome& outcome)
{
    model_.ball_count = count_balls();
    const std::int64_t seed = next_seed_();
    random_.seed(static_cast<std::uint32_t>(seed));
    outcome.seeds.push_back(seed);
    if (model_.ball_count >= board::kSquares - 1 && !vanishing_.empty()) {
        // Balls this drop took off still hold their squares: the board is not full.
        clear_vanishing();
        model_.ball_count = count_balls();
    }
    if (model_.ball_count >= board::kSquares - 1) {
        game_ends(outcome);
        return false;
    }
    int square = draw_empty_square();
    ++model_.ball_count;
    const Square ball = model_.preview[model_.preview_slot];
    if (ball.colour == BoardModel::kSpecial && would_complete_row(square))
        square = square_for_special(square);
    DroppedBall dropped{square, Square{ball.colour, ball.kind}, model_.preview_slot, {}, {}};
    model_.squares[square] = dropped.ball;
    landing_.push_back(square);
    dropped.row = take_rows(square);
    refill_preview_slot();
    dropped.next = model_.preview[dropped.preview_slot];
    outcome.drops.push_back(dropped);
    return true;
}

// The game is over unless a ball still landing completes a row after all.
bool GameRules::game_ends(MoveOutcome& outcome)
{
    bool row_found = false;
    for (const int square : std::vector<int>(landing_))
        if (std::optional<RowRemoval> removal = take_rows(square)) {
            outcome.rows_when_full.push_back({outcome.drops.size(), std::move(*removal)});
            row_found = true;
        }
    if (row_found)
        return false;
    game_over_ = true;
    outcome.game_over = true;
    landing_.clear();
    clear_vanishing();
    return true;
}

int GameRules::draw_empty_square()
{
    int square = 0;
    do
        square = random_.next() % board::kSquares;
    while (model_.squares[square].holds_ball());
    return square;
}

// A special must not complete a row the moment it lands: it goes to another
// empty square where it would not, if the board has one.
int GameRules::square_for_special(int drawn)
{
    std::vector<int> harmless;
    for (int square = 0; square <= board::kLastSquare; ++square)
        if (!model_.squares[square].holds_ball() && !would_complete_row(square))
            harmless.push_back(square);
    if (harmless.empty())
        return drawn;
    return harmless[static_cast<std::size_t>(random_.next()) % harmless.size()];
}

// The slot that just dropped gets a new ball; a special only while the
// preview holds none.
void GameRules::refill_preview_slot()
{
    int odds = model_.regular_mode ? kRegularOdds : kDifficultOdds;
    for (const Square& slot : model_.preview)
        if (slot.kind != SpecialKind::None)
            odds = 0;
    const bool special = odds != 0 && random_.next() % odds == odds - 1;
    Square& slot = model_.preview[model_.preview_slot];
    slot = special ? Square{BoardModel::kSpecial, choose_special()} : Square{random_.next() % 7 + 1};
    model_.preview_slot = (model_.preview_slot + 1) % BoardModel::kPreviewSlots;
}

SpecialKind GameRules::choose_special() const
{
    return model_.ball_count % 5 == 0 ? SpecialKind::Dynamite : SpecialKind::Joker;
}

int GameRules::count_balls() const
{
    return model_.count_balls();
}

// Balls taken off give their squares back once the drop is over.
void GameRules::clear_vanishing()
{
    for (const int square : vanishing_)
        model_.squares[square] = Square{};
    vanishing_.clear();
}

void GameRules::finish_drop(MoveOutcome& outcome)
{
    clear_vanishing();
    settle_landed_balls(outcome);
}

// The new balls have landed: each, in the order it dropped, completes the
// rows it now can, which are taken off once every ball has been looked at.
void GameRules::settle_landed_balls(MoveOutcome& outcome)
{
    if (game_over_)
        return;
    while (!landing_.empty()) {
        const int square = landing_.front();
        landing_.erase(landing_.begin());
        if (std::optional<RowRemoval> removal = take_rows(square))
            outcome.rows_once_landed.push_back(std::move(*removal));
    }
    clear_vanishing();
}
