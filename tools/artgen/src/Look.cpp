#include "Look.h"

#include "engine/LibraryNames.h"

namespace {

BallColours shades(const char* light, const char* mid, const char* dark)
{
    return {QColor(light), QColor(mid), QColor(dark)};
}

}  // namespace

const QStringList& Look::colourPrefixes()
{
    static const QStringList prefixes = [] {
        QStringList names;
        for (int c = library_names::kFirstColour; c <= library_names::kLastColour; ++c)
            names << QString::fromLatin1(library_names::kColours[c]);
        return names;
    }();
    return prefixes;
}

const QStringList& Look::names()
{
    static const QStringList all{"standard", "glass", "symbol"};
    return all;
}

Look Look::byName(const QString& name)
{
    if (name == "standard")
        return standard();
    if (name == "glass")
        return glass();
    if (name == "symbol")
        return symbol();
    return {};
}

std::optional<BallSymbol> Look::symbolOf(const QString& colour) const
{
    const auto found = symbols.find(colour);
    if (found == symbols.end())
        return std::nullopt;
    return found->second;
}

Look Look::standard()
{
    Look look;
    look.name = "standard";
    look.libraryName = "orestd";
    look.tileFace = QColor("#c9c9cc");
    look.tileFaceLow = QColor("#b6b6ba");
    look.tileLight = QColor("#f2f2f4");
    look.tileShadow = QColor("#7d7d82");
    look.balls = {
        {"red", shades("#ffb0a0", "#e0241c", "#520000")},    {"green", shades("#c4ffb0", "#25b22e", "#053a09")},
        {"blue", shades("#b4c8ff", "#2448e2", "#060f4a")},   {"yellow", shades("#fffde0", "#f6d21a", "#7a5200")},
        {"lblue", shades("#e6fbff", "#38c8f2", "#064f70")},  {"black", shades("#9a9aa8", "#2c2c34", "#030305")},
        {"purple", shades("#f0c0ff", "#9e30d2", "#300648")},
    };
    look.questBall = shades("#ffffff", "#d4d8e2", "#5a6074");
    look.smoke = QColor("#76767a");
    look.lcdBackground = QColor("#0d130e");
    look.lcdLit = QColor("#7dff62");
    look.lcdUnlit = QColor("#1c2a1d");
    look.posterTop = QColor("#0b1640");
    look.posterBottom = QColor("#2c4fa8");
    look.letteringLight = QColor("#fff4b0");
    look.letteringDark = QColor("#d88a00");
    look.alarmLight = QColor("#fff0a0");
    look.alarmDark = QColor("#e8300c");
    return look;
}

Look Look::glass()
{
    Look look = standard();
    look.name = "glass";
    look.libraryName = "orglass";
    look.finish = BallFinish::Glass;
    look.ownNextCaption = true;
    look.tileFace = QColor("#3a4a5e");
    look.tileFaceLow = QColor("#2a3646");
    look.tileLight = QColor("#7f93ac");
    look.tileShadow = QColor("#141b25");
    look.balls = {
        {"red", shades("#ffd0c8", "#ff3a30", "#6a0000")},    {"green", shades("#d8ffd0", "#3ee04a", "#064a0c")},
        {"blue", shades("#d0dcff", "#4a6cff", "#0a1660")},   {"yellow", shades("#fffff0", "#ffe23a", "#8a6000")},
        {"lblue", shades("#f0feff", "#5ae0ff", "#06607e")},  {"black", shades("#dadae8", "#4a4a5c", "#08080c")},
        {"purple", shades("#f6d8ff", "#c050ff", "#3a0858")},
    };
    look.questBall = shades("#ffffff", "#dce6f0", "#6a7a90");
    look.smoke = QColor("#a8b0bc");
    look.lcdBackground = QColor("#06101c");
    look.lcdLit = QColor("#6ad8ff");
    look.lcdUnlit = QColor("#142638");
    look.posterTop = QColor("#050a14");
    look.posterBottom = QColor("#23425e");
    look.letteringLight = QColor("#e8fbff");
    look.letteringDark = QColor("#3a9ad0");
    look.alarmLight = QColor("#fff0f8");
    look.alarmDark = QColor("#c03a80");
    return look;
}

Look Look::symbol()
{
    Look look = standard();
    look.name = "symbol";
    look.libraryName = "orsymbol";
    look.ownNextCaption = true;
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
    return look;
}
