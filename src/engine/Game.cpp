#include "engine/Game.h"

#include <algorithm>

#include "engine/GameHost.h"
#include "engine/LibraryNames.h"
#include "platform/Assert.h"

namespace {
constexpr int kBlinkLast = 48;
constexpr int kAppearFirst = 49;
constexpr int kAppearLast = 80;
constexpr int kVanishLastStep = 56;

// Frame number of a code: rest 0005, blink 0006..0010, appear/vanish 0000..0004.
int frame_of(int code)
{
    const int group = (code - 1) / 8;
    return group <= 5 ? group + 5 : group - 6;
}

QString blast_name(int code)
{
    using library_names::kBlastFrames;
    using library_names::kDynamite;
    switch (code) {
    case 56: return library_names::frame(kDynamite, kBlastFrames[3]);
    case 64: return library_names::frame(kDynamite, kBlastFrames[2]);
    case 72: return library_names::frame(kDynamite, kBlastFrames[0]);
    case 80: return library_names::frame(kDynamite, kBlastFrames[1]);
    default: return library_names::frame(kDynamite, kBlastFrames[2]);
    }
}

QString special_name(int code, int kind)
{
    const bool animating = code > kBlinkLast;
    if (kind == 4 && animating)
        return blast_name(code);
    switch (kind) {
    case 2: return library_names::frame(library_names::kDynamite, frame_of(code));
    case 3: return library_names::frame(library_names::kQuestion, frame_of(code));
    default: return library_names::frame(library_names::kJoker, frame_of(code));
    }
}
}  // namespace

Game::Game(GameHost* host, bool regular, bool sound) : host_(host)
{
    sound_on_ = sound;
    for (int slot = 0; slot < kPreviewSlots; ++slot)
        show_preview(random_.next() % 7 + 1, 0);
    regular_mode = regular;
}

std::optional<QString> Game::picture_name(int code, int kind)
{
    if (code == 0)
        return QString::fromLatin1(library_names::kEmpty);
    if (code == kHighestCode)
        return std::nullopt;
    const int c = code % 8;
    if (c == 0)
        return special_name(code, kind);
    return library_names::frame(library_names::kColours[c], frame_of(code));
}

std::optional<QString> Game::preview_picture_name(int code, int kind)
{
    if (code > 8)
        return std::nullopt;
    if (code == 8)
        return special_name(code, kind);
    return picture_name(code, 0);
}

int Game::rest_code(int code)
{
    if (code == 0)
        return 0;
    return code % 8 == 0 ? 8 : code % 8;
}

bool Game::set_picture(int field, int code)
{
    platform::assertion((0 <= field) && (board::kLastSquare >= field) && (0 <= code) && (kHighestCode >= code),
                        "(0<=field)&&(Kaestchen>=field)&&(0<=color)&&(89>=color)", "spiel", 445);
    Square& square = squares[field];
    const std::optional<QString> name = picture_name(code, square.kind);
    if (name && !host_->picture_available(*name))
        return false;
    if (code == 0)
        square.kind = 0;
    square.code = code;
    host_->square_changed(field);
    return true;
}

void Game::force_picture(int field, int code)
{
    if (set_picture(field, code))
        return;
    squares[field].code = code;
    if (code == 0)
        squares[field].kind = 0;
}

void Game::show_preview(int code, int kind)
{
    platform::assertion(code != 8 || kind != 0, "joker_type", "spiel", 828);
    Square& slot = preview[preview_slot];
    slot.code = code;
    if (code <= 7)
        slot.kind = 0;
    else if (code == 8)
        slot.kind = kind;
    host_->preview_changed(preview_slot);
    preview_slot = (preview_slot + 1) % kPreviewSlots;
}

void Game::set_score(int value)
{
    score = value;
    host_->score_changed(score);
}

void Game::mark_vanishing(int field)
{
    busy = true;
    forget_drop(field);
    set_picture(field, 80 + squares[field].code % 8);
    vanishing_squares.push(field);
}

// A square whose ball is taken away no longer appears: its entry is freed so
// the appear step cannot raise the emptied square into a phantom ball.
void Game::forget_drop(int field)
{
    for (int i = 1; i <= kDropRingSize; ++i)
        if (drop_ring[i] == field)
            drop_ring[i] = 0;
}

void Game::animation_tick()
{
    blink_selected();
    advance_appearing();
    advance_vanishing();
}

void Game::blink_selected()
{
    if (!selected || squares[*selected].code == 0 || squares[*selected].code > kBlinkLast)
        return;
    int code = squares[*selected].code + 8;
    if (code > kBlinkLast)
        code -= 40;
    set_picture(*selected, code);
}

// Steps every dropped ball one appear frame on. A square whose ball is no
// longer appearing (it was moved, selected away or shifted) leaves the ring
// without a picture change, so an emptied square never grows into a ball.
void Game::advance_appearing()
{
    for (int i = 1; i <= kDropRingSize; ++i) {
        const int field = drop_ring[i];
        if (field == 0 || vanishing_squares.contains(field))
            continue;
        const int code = squares[field].code;
        if (code >= kAppearFirst && code <= kAppearLast) {
            set_picture(field, code + 8);
            continue;
        }
        if (code > kAppearLast)
            finish_appearing(field);
        if (code != 0)
            check_rows(field);
        drop_ring[i] = 0;
    }
    // Square 0 cannot be named in the ring (0 marks a free entry), so it is
    // stepped by its code alone, without the final row check.
    const int corner = squares[0].code;
    if (!vanishing_squares.contains(0)) {
        if (corner >= kAppearFirst && corner <= kAppearLast)
            set_picture(0, corner + 8);
        else if (corner > kAppearLast)
            finish_appearing(0);
    }
    update_cursors();
}

void Game::finish_appearing(int field)
{
    set_picture(field, rest_code(squares[field].code));
}

void Game::advance_vanishing()
{
    // Ticks that fall due while frames are being waited for run nested in
    // here; the running loop already steps every listed square.
    if (!vanishing_ && !vanishing_squares.empty()) {
        vanishing_ = true;
        while (!vanishing_squares.empty()) {
            step_vanishing_frame();
            host_->wait_vanish_frame();
        }
        vanishing_ = false;
        report_if_at_rest();
    }
    update_cursors();
}

void Game::step_vanishing_frame()
{
    int k = 1;
    while (k <= vanishing_squares.count()) {
        const int field = vanishing_squares.at(k);
        Square& square = squares[field];
        if (square.code > kVanishLastStep) {
            // A frame the library lacks must not hold the vanish up forever.
            force_picture(field, square.code - 8);
            ++k;
        } else {
            force_picture(field, 0);
            vanishing_squares.remove(k);
        }
    }
    if (vanishing_squares.empty())
        busy = false;
}

RestingBoard Game::resting_board() const
{
    RestingBoard board{squares, score, extra_balls};
    for (Square& square : board.squares)
        square.code = rest_code(square.code);
    for (int k = 1; k <= vanishing_squares.count(); ++k)
        board.squares[vanishing_squares.at(k)] = Square{};
    if (moving()) {
        const Square ball = board.squares[*selected];
        board.squares[*selected] = Square{};
        board.squares[*move_start_] = ball;
    }
    return board;
}

void Game::restore(const RestingBoard& game)
{
    record_ = {};
    record_.mode = regular_mode ? protocol::GameMode::Regular : protocol::GameMode::Difficult;
    record_.replayable = false;
    for (int n = 0; n < board::kSquares; ++n) {
        squares[n].kind = game.squares[n].kind;
        squares[n].code = game.squares[n].code;
        set_picture(n, game.squares[n].code);
    }
    set_score(game.score);
    extra_balls = game.extra_balls;
    update_cursors();
}

bool Game::settled() const
{
    if (busy || !route.empty() || !vanishing_squares.empty())
        return false;
    return std::all_of(squares.begin(), squares.end(), [](const Square& square) { return square.code <= 8; });
}

void Game::report_if_at_rest()
{
    if (!busy && route.empty() && vanishing_squares.empty() && !game_over_pending_)
        host_->board_at_rest();
}
