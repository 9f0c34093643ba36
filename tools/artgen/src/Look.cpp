/*
 * Builds the three colour schemes that pictures are drawn from and hands them out by name.
 * by_name() picks a builder: standard() fills in a Look from scratch, while glass() and symbol()
 * start from a copy of it and overwrite what differs. The keys of balls and symbols have to match
 * the strings in colour_prefixes(). The two name lists are built once and shared; a Look is
 * returned by value.
 */
#include "Look.h"

#include "engine/LibraryNames.h"
#include "protocol/CoreText.h"

namespace {

// QColor turns a malformed "#rrggbb" string into an invalid colour without an error, so a typing
// slip shows in the pictures, not in the build.
BallColours shades(const char* light, const char* mid, const char* dark)
{
    return {QColor(light), QColor(mid), QColor(dark)};
}

}  // namespace

const QStringList& Look::colour_prefixes()
{
    // Follows the game's numbering: colour c is at position c - kFirstColour. The maps in Look
    // sort by text instead, "black" first, so use this list where order matters.
    static const QStringList kPrefixes = [] {
        QStringList names;
        for (int c = library_names::kFirstColour; c <= library_names::kLastColour; ++c)
            names << core_text::to_qt(library_names::kColours[c]);
        return names;
    }();
    return kPrefixes;
}

// Each name here needs a branch in by_name(); without one it would be offered in the help text and
// then rejected as unknown.
const QStringList& Look::names()
{
    static const QStringList kAll{"standard", "glass", "symbol"};
    return kAll;
}

Look Look::by_name(const QString& name)
{
    if (name == "standard")
        return standard();
    if (name == "glass")
        return glass();
    if (name == "symbol")
        return symbol();
    return {};
}

// nullopt covers both a look without symbols, where the map is empty, and a kind that is no plain
// colour, such as "joker".
std::optional<BallSymbol> Look::symbol_of(const QString& colour) const
{
    const auto found = symbols.find(colour);
    if (found == symbols.end())
        return std::nullopt;
    return found->second;
}

// The base of the other two looks. finish and own_next_caption keep their defaults, Glossy and
// false.
Look Look::standard()
{
    Look look;
    look.name = "standard";
    look.library_name = "orestd";
    look.tile_face = QColor("#c9c9cc");
    look.tile_face_low = QColor("#b6b6ba");
    look.tile_light = QColor("#f2f2f4");
    look.tile_shadow = QColor("#7d7d82");
    look.balls = {
        {"red", shades("#ffb0a0", "#e0241c", "#520000")},    {"green", shades("#c4ffb0", "#25b22e", "#053a09")},
        {"blue", shades("#b4c8ff", "#2448e2", "#060f4a")},   {"yellow", shades("#fffde0", "#f6d21a", "#7a5200")},
        {"lblue", shades("#e6fbff", "#38c8f2", "#064f70")},  {"black", shades("#9a9aa8", "#2c2c34", "#030305")},
        {"purple", shades("#f0c0ff", "#9e30d2", "#300648")},
    };
    look.quest_ball = shades("#ffffff", "#d4d8e2", "#5a6074");
    look.smoke = QColor("#76767a");
    look.lcd_background = QColor("#0d130e");
    look.lcd_lit = QColor("#7dff62");
    look.lcd_unlit = QColor("#1c2a1d");
    look.poster_top = QColor("#0b1640");
    look.poster_bottom = QColor("#2c4fa8");
    look.lettering_light = QColor("#fff4b0");
    look.lettering_dark = QColor("#d88a00");
    look.alarm_light = QColor("#fff0a0");
    look.alarm_dark = QColor("#e8300c");
    return look;
}

Look Look::glass()
{
    // Every colour of the copy is replaced below; a colour added to Look later would keep its
    // standard value here until it is set too.
    Look look = standard();
    look.name = "glass";
    look.library_name = "orglass";
    look.finish = BallFinish::Glass;
    look.own_next_caption = true;
    look.tile_face = QColor("#3a4a5e");
    look.tile_face_low = QColor("#2a3646");
    look.tile_light = QColor("#7f93ac");
    look.tile_shadow = QColor("#141b25");
    look.balls = {
        {"red", shades("#ffd0c8", "#ff3a30", "#6a0000")},    {"green", shades("#d8ffd0", "#3ee04a", "#064a0c")},
        {"blue", shades("#d0dcff", "#4a6cff", "#0a1660")},   {"yellow", shades("#fffff0", "#ffe23a", "#8a6000")},
        {"lblue", shades("#f0feff", "#5ae0ff", "#06607e")},  {"black", shades("#dadae8", "#4a4a5c", "#08080c")},
        {"purple", shades("#f6d8ff", "#c050ff", "#3a0858")},
    };
    look.quest_ball = shades("#ffffff", "#dce6f0", "#6a7a90");
    look.smoke = QColor("#a8b0bc");
    look.lcd_background = QColor("#06101c");
    look.lcd_lit = QColor("#6ad8ff");
    look.lcd_unlit = QColor("#142638");
    look.poster_top = QColor("#050a14");
    look.poster_bottom = QColor("#23425e");
    look.lettering_light = QColor("#e8fbff");
    look.lettering_dark = QColor("#3a9ad0");
    look.alarm_light = QColor("#fff0f8");
    look.alarm_dark = QColor("#c03a80");
    return look;
}

Look Look::symbol()
{
    Look look = standard();
    look.name = "symbol";
    look.library_name = "orsymbol";
    look.own_next_caption = true;
    // Body colours after the palettes made for colour-blind readers of charts:
    // vermilion, bluish green, a middle blue, pale yellow, sky blue, grey-black
    // and reddish purple. The tests check them under simulated colour blindness.
    look.balls = {
        {"red", shades("#ffc0a8", "#f0300a", "#5c0e00")},    {"green", shades("#c4f5de", "#2e9a6c", "#06321f")},
        {"blue", shades("#b8ccff", "#1a4ea0", "#05153c")},   {"yellow", shades("#fffff2", "#fbe870", "#7d6500")},
        {"lblue", shades("#f2fbff", "#88d6ff", "#1a5a84")},  {"black", shades("#9a9aa4", "#2a2a2e", "#030305")},
        {"purple", shades("#f8d4f0", "#c06aa8", "#44103a")},
    };
    // Colours a player might confuse carry shapes far apart: red and green a
    // cross and a ring, blue and purple a square and a star.
    look.symbols = {
        {"red", BallSymbol::Cross},   {"green", BallSymbol::Ring},    {"blue", BallSymbol::Square},
        {"yellow", BallSymbol::Bar},  {"lblue", BallSymbol::Diamond}, {"black", BallSymbol::Triangle},
        {"purple", BallSymbol::Star},
    };
    // Tile, quest ball, smoke, counter and poster colours are still those of standard(), as is the
    // glossy finish. Each BallSymbol is used once, so an eighth colour would need a new shape.
    return look;
}
