#pragma once

#include "engine/Cursor.h"
#include "engine/Sound.h"

#include <array>
#include <string>
#include <string_view>

// What a graphics library holds, by name: the contract between the game and
// the picture generator, which both take their names from here.
namespace library_names {

// Ball colours by the game's colour number 1..7; 0 is no colour.
inline constexpr std::array<const char*, 8> kColours
    = {"", "red", "green", "blue", "yellow", "lblue", "black", "purple"};
inline constexpr int kFirstColour = 1;
inline constexpr int kLastColour = 7;

// The specials: joker, dynamite bar and question ball.
inline constexpr const char* kJoker = "joker";
inline constexpr const char* kDynamite = "dynamit";
inline constexpr const char* kQuestion = "quest";
inline constexpr std::array<const char*, 3> kSpecials = {kJoker, kDynamite, kQuestion};

// Every ball and special has frames 0000..0010, frame 0005 being the ball at
// rest; the dynamite bar has four more for a ball it destroys.
inline constexpr int kFirstFrame = 0;
inline constexpr int kLastFrame = 10;
inline constexpr int kRestFrame = 5;
inline constexpr std::array<int, 4> kBlastFrames = {12, 13, 14, 15};

inline constexpr const char* kEmpty = "empty";
inline constexpr const char* kTitle = "title";
inline constexpr const char* kGameOver = "game_over";
inline constexpr const char* kNextCaption = "next";

// The sound a library holds for each effect, and every one of them.
constexpr const char* sound(Sound effect)
{
    switch (effect) {
    case Sound::Drop: return "plop_up";
    case Sound::Row: return "plop_away";
    case Sound::Refusal: return "error";
    }
    return "";
}
inline constexpr std::array<const char*, kEverySound.size()> kSounds
    = {sound(Sound::Drop), sound(Sound::Row), sound(Sound::Refusal)};

// The program's own cursors, with their hot spots.
struct CursorPicture {
    const char* name;
    int hot_x;
    int hot_y;
};
constexpr CursorPicture cursor(Cursor hand)
{
    switch (hand) {
    case Cursor::Plain: return {"pickhand", 3, 3};
    case Cursor::Pick: return {"pickhand2", 3, 11};
    case Cursor::Refuse: return {"nohand", 3, 3};
    }
    return {"", 0, 0};
}

// "red0005": a prefix and a frame number of at least four digits.
inline std::string frame(std::string_view prefix, int number)
{
    const std::string digits = std::to_string(number);
    std::string name(prefix);
    if (digits.size() < 4)
        name.append(4 - digits.size(), '0');
    return name + digits;
}

// "lcd0".."lcd9": the score digits.
inline std::string digit(int d)
{
    return "lcd" + std::to_string(d);
}

// The pictures of the main window's client area (squares, digits, the "next"
// caption) come at these sizes too, drawn for a window scaled as a whole.
inline constexpr std::array<int, 2> kLargerFactors = {2, 3};

// The name of a picture drawn at `factor` times its size (1, 2 or 3); factor 1 is the name itself.
inline std::string scaled(std::string_view name, int factor)
{
    // "red0005_2x": letters, digits and underscores, which the resource
    // compiler keeps (in upper case) and the game looks up in any case.
    if (factor == 1)
        return std::string(name);
    return std::string(name) + "_" + std::to_string(factor) + "x";
}

}  // namespace library_names
