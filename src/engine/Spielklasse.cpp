/*
 * Keeps a square's ball and its animation phase together in one number, the field code, and turns
 * that number into a picture name. set_picture loads the picture and stores the code; blinking and
 * appearing add 8 to it per step, vanishing takes 8 away. Dropped balls are found through
 * drop_ring and vanishing ones through removal_list, which also tells the two phases apart, as
 * they share codes. The constructor makes only the preview, so the board squares must be created
 * before a step touches them.
 */
#include "engine/Spielklasse.h"

#include "engine/EngineHost.h"
#include "engine/TMyImage.h"
#include "main/SettingsStore.h"
#include "media/Cursors.h"
#include "media/LibraryPictures.h"
#include "platform/Assert.h"
#include "scores/lcd.h"

#include <QWidget>

namespace {
// Index 0 has no name because codes divisible by 8 are specials, or the empty square, and are
// handled before this table is read.
const char* const kColorNames[] = {nullptr, "red", "green", "blue", "yellow", "lblue", "black", "purple"};
// A code is a phase times 8 plus 1..7 for a colour or 8 for a special: red rests at 1, blinks at
// 9, 17, 25, 33, 41 and appears through 49, 57, 65, 73, 81.
constexpr int kBlinkLast = 48;
constexpr int kAppearFirst = 49;
constexpr int kAppearLast = 80;
constexpr int kVanishLastStep = 56;

// Frame number of a code: rest 0005, blink 0006..0010, appear/vanish 0000..0004.
int frame_of(int code)
{
    // Taking 1 off first keeps a special in the group of its colours: 41 and 48 both give group 5,
    // frame 10; 49 gives group 6, frame 0; 81 gives group 10, frame 4.
    const int group = (code - 1) / 8;
    return group <= 5 ? group + 5 : group - 6;
}

QString framed(const char* prefix, int frame)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(frame, 4, 10, QLatin1Char('0'));
}

// A vanishing special counts down 80, 72, 64, 56, so the blast shows frames 13, 12, 14, 15 in that
// order.
QString blast_name(int code)
{
    switch (code) {
    case 56: return QStringLiteral("dynamit0015");
    case 64: return QStringLiteral("dynamit0014");
    case 72: return QStringLiteral("dynamit0012");
    case 80: return QStringLiteral("dynamit0013");
    default: return QStringLiteral("dynamit0014");
    }
}

QString special_name(int code, int joker_type)
{
    const bool animating = code > kBlinkLast;
    // Kind 4 has blast pictures only above code 48; resting or blinking it falls through to the
    // joker's frames.
    if (joker_type == 4 && animating)
        return blast_name(code);
    switch (joker_type) {
    case 2: return framed("dynamit", frame_of(code));
    case 3: return framed("quest", frame_of(code));
    default: return framed("joker", frame_of(code));
    }
}
}  // namespace

Spielklasse::Spielklasse(EngineHost* owner_window, int width, int height)
{
    removal_list.clear();
    owner = owner_window;
    sound_on = SettingsStore::strictInt(owner->settingLine(SettingsStore::SoundOn)).value_or(1) != 0;
    next_slot = 0;
    for (int slot = 0; slot < 3; ++slot)
        create_preview_square(slot);
    regular_mode = SettingsStore::strictInt(owner->settingLine(SettingsStore::RegularMode)).value_or(1) != 0;
    busy = false;
    ball_count = 0;
    columns = width;
    rows = height;
    selected = nullptr;
    next_slot = 0;
    drop_ring_pos = 0;
    drop_ring.fill(0);
    path = std::make_unique<Stack<int>>();
    score_display = std::make_unique<lcd>(
        owner->boardWindow(), [this] { return owner->library(); }, 0, 4, 3, 3, 30, 45);
    extra_balls = 0;
}

// Defaulted here, where lcd is a complete type, as the unique_ptr to it needs. The squares are raw
// pointers that this does not delete.
Spielklasse::~Spielklasse() = default;

void Spielklasse::create_preview_square(int slot)
{
    // During construction the generator still has its initial state 1, so the first draw is 41 and
    // the first colour 41 % 7 + 1 = 7.
    const int colour = random.next() % 7 + 1;
    next_colors[slot] = colour;
    auto* square = new TMyImage(owner->boardWindow());
    square->engine = this;
    square->on_board = false;
    square->setGeometry(237 + square_size * slot, 3, square_size, square_size);
    square->show();
    // Must come before show_next, which draws on next_squares[next_slot]; the constructor's loop
    // keeps slot and next_slot in step.
    next_squares[slot] = square;
    show_next(colour, 0);
    square->Tag = slot;
}

void Spielklasse::create_board_square(int n, QWidget* parent)
{
    auto* square = new TMyImage(parent);
    // Entered in the table first, since set_picture finds the square by its index.
    squares[n] = square;
    square->engine = this;
    square->on_board = true;
    square->setGeometry(square_size * (n % 9), square_size * (n / 9) + board_top, square_size, square_size);
    square->show();
    set_picture(n, 0);
    square->Tag = n;
    square->color = 0;
}

std::optional<QString> Spielklasse::picture_name(int color, int joker_type)
{
    if (color == 0)
        return QStringLiteral("empty");
    // Tested before the remainder, because 89 % 8 is 1 and would pass for red.
    if (color == highest_code)
        return std::nullopt;
    const int c = color % 8;
    if (c == 0)
        return special_name(color, joker_type);
    return framed(kColorNames[c], frame_of(color));
}

int Spielklasse::rest_code(int color)
{
    if (color == 0)
        return 0;
    return color % 8 == 0 ? 8 : color % 8;
}

// Returns false if the picture cannot be loaded, leaving code and joker_type as they were. For a
// special, joker_type must be set before the call, as it selects the picture.
bool Spielklasse::set_picture(int field, int color)
{
    platform::assertion((0 <= field) && (Kaestchen >= field) && (0 <= color) && (highest_code >= color),
                        "(0<=field)&&(Kaestchen>=field)&&(0<=color)&&(89>=color)", "spiel", 445);
    TMyImage* square = squares[field];
    const std::optional<QString> name = picture_name(color, square->joker_type);
    if (name && !media::loadRequiredPicture(owner->library(), *name, *square))
        return false;
    if (color == 0)
        square->joker_type = 0;
    square->color = color;
    return true;
}

// Fills the slot next_slot points to and moves on to the following one, so a caller wanting a
// certain slot sets next_slot first.
void Spielklasse::show_next(int color, int joker_type)
{
    platform::assertion(color != 8 || joker_type != 0, "joker_type", "spiel", 828);
    TMyImage* square = next_squares[next_slot];
    square->color = color;
    next_colors[next_slot] = color;
    if (color <= 7) {
        square->joker_type = 0;
        media::loadRequiredPicture(owner->library(),
                                   color == 0 ? QStringLiteral("empty") : framed(kColorNames[color], 5), *square);
    } else if (color == 8) {
        square->joker_type = joker_type;
        media::loadRequiredPicture(owner->library(), special_name(color, joker_type), *square);
    }
    next_slot = (next_slot + 1) % 3;
}

void Spielklasse::mark_for_removal(int field)
{
    busy = true;
    forget_drop(field);
    // The remainder drops the phase: red blinking at 17 starts to vanish at 81. A special has
    // remainder 0 and starts at 80, one frame later than a colour.
    set_picture(field, 80 + squares[field]->color % 8);
    removal_list.push(field);
}

// A square whose ball is taken away no longer appears: its entry is freed so
// the appear step cannot raise the emptied square into a phantom ball.
void Spielklasse::forget_drop(int field)
{
    // Entry 0 is not used. Field 0 matches only free entries, so asking for it changes nothing.
    for (int i = 1; i <= drop_ring_size; ++i)
        if (drop_ring[i] == field)
            drop_ring[i] = 0;
}

void Spielklasse::blink_selected()
{
    if (!selected || selected->color == 0 || selected->color > kBlinkLast)
        return;
    int code = selected->color + 8;
    // The blink goes round without the rest frame: 41 + 8 = 49 is past the last blink code and
    // becomes 9, not 1.
    if (code > kBlinkLast)
        code -= 40;
    set_picture(selected->Tag, code);
}

// Steps every dropped ball one appear frame on. A square whose ball is no
// longer appearing (it was moved, selected away or shifted) leaves the ring
// without a picture change, so an emptied square never grows into a ball.
void Spielklasse::advance_appearing()
{
    for (int i = 1; i <= drop_ring_size; ++i) {
        const int field = drop_ring[i];
        // A vanishing ball passes through the same codes as an appearing one, so without this test
        // it would be stepped up again here.
        if (field == 0 || removal_list.contains(field))
            continue;
        const int code = squares[field]->color;
        if (code >= kAppearFirst && code <= kAppearLast) {
            set_picture(field, code + 8);
            continue;
        }
        if (code > kAppearLast)
            finish_appearing(field);
        // This is the code read before finish_appearing, so a ball that has come to rest is
        // checked for rows, as is one already resting or blinking; an emptied square is not.
        if (code != 0)
            check_rows(field);
        drop_ring[i] = 0;
    }
    // Square 0 cannot be named in the ring (0 marks a free entry), so it is
    // stepped by its code alone, without the final row check.
    const int corner = squares[0]->color;
    if (!removal_list.contains(0)) {
        if (corner >= kAppearFirst && corner <= kAppearLast)
            set_picture(0, corner + 8);
        else if (corner > kAppearLast)
            finish_appearing(0);
    }
    update_cursors();
}

void Spielklasse::finish_appearing(int field)
{
    set_picture(field, rest_code(squares[field]->color));
}

void Spielklasse::advance_vanishing()
{
    // Ticks that fall due while frames are being waited for run nested in
    // here; the running loop already steps every listed square.
    if (!vanishing_) {
        vanishing_ = true;
        // The list is tested again after each wait, so squares marked during a wait vanish in this
        // same loop.
        while (!removal_list.empty()) {
            step_vanishing_frame();
            owner->waitVanishFrame();
        }
        vanishing_ = false;
    }
    update_cursors();
}

void Spielklasse::step_vanishing_frame()
{
    int k = 1;
    while (k <= removal_list.count()) {
        const int field = removal_list.at(k);
        TMyImage* square = squares[field];
        // Codes 49..56 are the last vanishing frame; another 8 off would land in the blink codes,
        // so the square is emptied instead.
        if (square->color > kVanishLastStep) {
            const int next = square->color - 8;
            // A frame the library lacks must not hold the vanish up forever.
            if (!set_picture(field, next))
                square->color = next;
            ++k;
        } else {
            // If even the empty picture fails to load, the square is cleared by hand; otherwise it
            // would leave the list still holding a ball.
            if (!set_picture(field, 0)) {
                square->color = 0;
                square->joker_type = 0;
            }
            // The next entry moves up to position k, so k stays.
            removal_list.remove(k);
        }
    }
    // Clicks are taken again from here, before the wait that follows the last frame.
    if (removal_list.empty())
        busy = false;
}
