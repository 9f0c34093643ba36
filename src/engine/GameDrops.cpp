// New balls from the preview, the end of a game and the developer's mirror.
#include "engine/BallCharacters.h"
#include "engine/Game.h"
#include "engine/GameHost.h"

#include <vector>

namespace {
constexpr int kCrowded = board::kSquares * 6 / 10;  // 48 balls: 60 % of the board
constexpr int kBallsPerDrop = 3;
constexpr int kRegularOdds = 12;
constexpr int kDifficultOdds = 25;
}  // namespace

// Drops the new balls after a move that completed no row: three, two on a
// crowded board in regular mode, plus every extra ball the score has earned.
void Game::drop_new_balls()
{
    int n = kBallsPerDrop;
    if (regular_mode && ball_count != 0 && ball_count > kCrowded)
        n = 2;
    n += extra_balls;
    extra_balls = 0;
    drop_balls(n);
}

// A drop that ends the game stops there; the balls it still owes fall on the
// new board once the player has seen the end.
void Game::drop_balls(int n)
{
    bool full = false;
    for (int i = 0; i < n; ++i) {
        if (ball_count < board::kSquares)
            drop_ball();
        else
            full = true;
        if (game_over_pending_) {
            drops_after_new_game_ = n - i - 1;
            return;
        }
    }
    host_->play_sound_effect(1);
    selected.reset();
    if (full)
        end_game();
}

void Game::drop_ball()
{
    ball_count = count_balls();
    seed_for_drop();
    if (ball_count >= board::kSquares - 1) {
        end_game();
        return;
    }
    int field = draw_empty_square();
    ++ball_count;
    const int color = preview[preview_slot].code;
    if (color == 8 && would_complete_row(field))
        field = square_for_special(field);
    place_ball(field, color);
    refill_preview_slot();
}

int Game::draw_empty_square()
{
    int field = 0;
    do
        field = random_.next() % board::kSquares;
    while (squares[field].code != 0);
    return field;
}

// A special must not complete a row the moment it lands: it goes to another
// empty square where it would not, if the board has one.
int Game::square_for_special(int drawn)
{
    std::vector<int> harmless;
    for (int field = 0; field <= board::kLastSquare; ++field)
        if (squares[field].code == 0 && !would_complete_row(field))
            harmless.push_back(field);
    if (harmless.empty())
        return drawn;
    return harmless[static_cast<std::size_t>(random_.next()) % harmless.size()];
}

// The slot that just dropped gets a new ball; a special only while the
// preview holds none.
void Game::refill_preview_slot()
{
    int odds = regular_mode ? kRegularOdds : kDifficultOdds;
    for (const Square& slot : preview)
        if (slot.kind != 0)
            odds = 0;
    const bool special = odds != 0 && random_.next() % odds == odds - 1;
    if (special)
        show_preview(8, choose_special());
    else
        show_preview(random_.next() % 7 + 1, 0);
}

int Game::choose_special() const
{
    return ball_count % 5 == 0 ? 2 : 1;
}

void Game::place_ball(int field, int color)
{
    drop_ring_pos = drop_ring_pos == kDropRingSize ? 1 : drop_ring_pos + 1;
    squares[field].kind = preview[preview_slot].kind;
    drop_ring[drop_ring_pos] = field;
    set_picture(field, color + 48);
    check_rows(field);
}

int Game::recount_balls()
{
    ball_count = count_balls();
    return ball_count;
}

int Game::count_balls() const
{
    int count = 0;
    for (const Square& square : squares)
        if (square.code != 0)
            ++count;
    return count;
}

// The game is over unless a ball still appearing completes a row after all.
// The finished game stays on the board until the host starts the new one.
bool Game::end_game()
{
    bool row_found = false;
    for (int i = 1; i <= kDropRingSize; ++i)
        row_found = check_rows(drop_ring[i]) || row_found;
    if (row_found)
        return false;
    board_before_end_ = move_start_ ? before_move_ : resting_board();
    clear_reachable();
    drop_ring_pos = 0;
    drop_ring.fill(0);
    end_move_and_vanish();
    game_over_pending_ = true;
    host_->game_ended();
    return true;
}

void Game::start_first_game()
{
    begin_record(0);
    for (int i = 0; i < kBallsPerDrop; ++i)
        drop_ball();
}

void Game::start_new_game()
{
    begin_record(drops_after_new_game_.value_or(0));
    game_over_pending_ = false;
    ball_count = 0;
    selected.reset();
    extra_balls = 0;
    route.clear();
    move_start_.reset();
    set_score(0);
    for (int field = 0; field <= board::kLastSquare; ++field)
        set_picture(field, 0);
    for (int i = 0; i < kBallsPerDrop; ++i)
        drop_ball();
    host_->play_sound_effect(1);
    if (drops_after_new_game_) {
        const int owed = *drops_after_new_game_;
        drops_after_new_game_.reset();
        drop_balls(owed);
    }
    report_if_at_rest();
}

// A new game can begin in the middle of a move or a vanish (from the menu),
// and the program can end there: both end here, so the new board takes
// clicks at once and no ball is left part-way along its route.
void Game::end_move_and_vanish()
{
    if (moving())
        return_ball_to_start();
    route.clear();
    move_start_.reset();
    while (!vanishing_squares.empty())
        force_picture(vanishing_squares.pop(), 0);
    busy = false;
}

void Game::return_ball_to_start()
{
    const int code = squares[*selected].code;
    const int kind = squares[*selected].kind;
    force_picture(*selected, 0);
    selected = *move_start_;
    squares[*selected].kind = kind;
    force_picture(*selected, code);
}

// Shifts the board by five rows (odd ball count) or five columns (even) and
// checks the line that stays in the middle.
void Game::mirror_board()
{
    mark_not_replayable();
    constexpr int kShift = board::kMiddleRow + 1;
    if (ball_count % 2 != 0) {
        for (int field = 0; field < board::square_at(board::kMiddleRow, 0); ++field)
            exchange_squares(field, board::offset(field, kShift, 0).value());
        for (int column = 0; column < board::kColumns; ++column)
            check_rows(board::square_at(board::kMiddleRow, column));
    } else {
        for (int row = 0; row < board::kRows; ++row)
            for (int column = 0; column < board::kMiddleColumn; ++column)
                exchange_squares(board::square_at(row, column), board::square_at(row, column + kShift));
        for (int row = 0; row < board::kRows; ++row)
            check_rows(board::square_at(row, board::kMiddleColumn));
    }
}

void Game::exchange_squares(int a, int b)
{
    const int code = squares[a].code;
    const int kind = squares[a].kind;
    squares[a].kind = squares[b].kind;
    set_picture(a, squares[b].code);
    squares[b].kind = kind;
    set_picture(b, code);
}

// A game begins: its record holds how the board, the preview and the
// generator stand, and takes the seeds and moves from here on.
void Game::begin_record(int owed_balls)
{
    record_ = {};
    record_.mode = regular_mode ? protocol::GameMode::Regular : protocol::GameMode::Difficult;
    record_.start_seed = random_.state();
    record_.preview = ball_characters::line_of(preview);
    record_.preview_slot = preview_slot;
    record_.owed_balls = owed_balls;
}

// Every drop seeds the generator from the clock; the seed goes with the drop
// into the record: the first drop's, or that of the move before it.
void Game::seed_for_drop()
{
    const qint64 seed = random_.seed_from_clock();
    if (record_.steps.empty())
        record_.first_seeds.push_back(seed);
    else
        record_.steps.back().seeds.push_back(seed);
}

void Game::continue_record(const protocol::GameRecord& record, const BoardModel& replayed)
{
    record_ = record;
    preview = replayed.preview;
    preview_slot = replayed.preview_slot;
    ball_count = replayed.ball_count;
    for (int slot = 0; slot < kPreviewSlots; ++slot)
        host_->preview_changed(slot);
}

protocol::GameRecord Game::record() const
{
    protocol::GameRecord record = record_;
    const RestingBoard board = resting_board();
    record.score = board.score;
    record.board = ball_characters::line_of(board.squares);
    return record;
}
