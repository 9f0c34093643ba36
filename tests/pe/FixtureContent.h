#pragma once

// What the test library holds, shared by the program that writes its files
// and by the tests that read them back.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fixture {

struct Rgb {
    std::uint8_t r, g, b;
};

// Every bitmap shows these 2x2 pixels; row 0 is the top row.
inline constexpr std::array<std::array<Rgb, 2>, 2> kPixels{{
    {{{200, 30, 40}, {20, 180, 60}}},
    {{{10, 40, 220}, {250, 240, 230}}},
}};

// The ways the pixels are stored; each one places the pixel bits at a
// different offset behind the header.
enum class Layout {
    Rgb24,          // BITMAPINFOHEADER, 24 bits
    Palette8,       // 8 bits, biClrUsed 0: a full 256-colour palette
    Palette8Short,  // 8 bits, biClrUsed 4: a palette of four
    Bitfields32,    // BITMAPINFOHEADER + three masks behind it
    V5Bitfields32,  // BITMAPV5HEADER with the masks inside, stored top-down
    Rle8,           // 8 bits run-length compressed, ending after its bottom row
    Rle4,           // 4 bits run-length compressed, ending after its bottom row
};

struct Bitmap {
    std::string_view name;  // as written in the resource script
    Layout layout;
};

inline constexpr std::array kBitmaps{
    Bitmap{"Rgb24", Layout::Rgb24},
    Bitmap{"Palette8", Layout::Palette8},
    Bitmap{"Palette8_Short", Layout::Palette8Short},
    Bitmap{"Bitfields32", Layout::Bitfields32},
    Bitmap{"V5_Bitfields32", Layout::V5Bitfields32},
};

// Compressed bitmaps, which the program refuses as damaged: their runs may
// leave pixels out, and these two leave out the whole top row.
inline constexpr std::array kRefusedBitmaps{
    Bitmap{"Rle8", Layout::Rle8},
    Bitmap{"Rle4", Layout::Rle4},
};

// The Rgb24 picture is stored a second time under this numeric id.
inline constexpr int kNumberedBitmapId = 7;

// "Chime" exists in two languages: US English (0x409), which sorts first in
// the directory, and French (0x40C). "Pop" exists once.
enum class Sound { ChimeEnglish, ChimeFrench, Pop };

// A short 8-bit mono RIFF wave whose samples tell the sounds apart.
inline std::vector<std::uint8_t> wave_bytes(Sound sound)
{
    const std::uint8_t tag = static_cast<std::uint8_t>(sound);
    const std::vector<std::uint8_t> samples{0x80, static_cast<std::uint8_t>(0x90 + tag), 0x70, tag};
    std::vector<std::uint8_t> out;
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put_tag = [&out](std::string_view t) { out.insert(out.end(), t.begin(), t.end()); };
    put_tag("RIFF");
    put32(static_cast<std::uint32_t>(4 + 8 + 16 + 8 + samples.size()));
    put_tag("WAVE");
    put_tag("fmt ");
    put32(16);
    put16(1);     // PCM
    put16(1);     // mono
    put32(8000);  // samples per second
    put32(8000);  // bytes per second
    put16(1);     // block align
    put16(8);     // bits per sample
    put_tag("data");
    put32(static_cast<std::uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

}  // namespace fixture
