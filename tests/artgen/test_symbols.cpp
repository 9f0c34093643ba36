#include "Look.h"
#include "SquarePictures.h"
#include "SymbolPainter.h"
#include "engine/LibraryNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

using Pixels = std::vector<bool>;

// The pixels of a resting piece that its symbol's ink covers: the same frame
// drawn by the look with and without its symbols, compared. The ink changes a
// pixel far more than the faint rim around it does.
Pixels symbol_pixels(const Look& look, const QString& kind, int factor)
{
    Look plain = look;
    plain.symbols.clear();
    const QImage marked = SquarePictures(look, factor).piece_frame(kind, library_names::kRestFrame);
    const QImage unmarked = SquarePictures(plain, factor).piece_frame(kind, library_names::kRestFrame);
    Pixels changed;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x) {
            const QRgb a = marked.pixel(x, y);
            const QRgb b = unmarked.pixel(x, y);
            const int difference
                = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            changed.push_back(difference > 200);
        }
    return changed;
}

int area(const Pixels& pixels)
{
    return int(std::count(pixels.begin(), pixels.end(), true));
}

// Pixels both symbols cover, as a share of those either covers.
double shared_share(const Pixels& first, const Pixels& second)
{
    int both = 0;
    int either = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        both += first[i] && second[i];
        either += first[i] || second[i];
    }
    return either ? double(both) / either : 1.0;
}

class SymbolsAt : public ::testing::TestWithParam<int> {
protected:
    const Look look = Look::symbol();
    const int factor = GetParam();
};

// Some 7 x 7 pixels at 1x, the least in which these shapes are told apart.
TEST_P(SymbolsAt, EveryColourCarriesOneLargeEnoughToReadAndTheSpecialsNone)
{
    const int readable = 50 * factor * factor;
    for (const QString& kind : SquarePictures::piece_kinds()) {
        const int covered = area(symbol_pixels(look, kind, factor));
        if (Look::colour_prefixes().contains(kind))
            EXPECT_GE(covered, readable) << kind.toStdString();
        else
            EXPECT_EQ(covered, 0) << kind.toStdString();
    }
}

// One shape given to two colours, even in other inks, covers nearly the same
// pixels (over nine tenths of them); different shapes share at most two thirds.
TEST_P(SymbolsAt, NoTwoColoursCarryTheSameShape)
{
    std::map<QString, Pixels> symbols;
    for (const QString& colour : Look::colour_prefixes())
        symbols[colour] = symbol_pixels(look, colour, factor);
    for (auto first = symbols.begin(); first != symbols.end(); ++first)
        for (auto second = std::next(first); second != symbols.end(); ++second)
            EXPECT_LT(shared_share(first->second, second->second), 0.8)
                << first->first.toStdString() << " and " << second->first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Factors, SymbolsAt, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

double relative_luminance(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// 3:1 is the least contrast the web's accessibility guidelines (WCAG 2.1,
// non-text contrast) ask of a shape that must be recognised.
TEST(SymbolPainter, InkStandsOutFromEveryBallBody)
{
    const Look look = Look::symbol();
    for (const QString& colour : Look::colour_prefixes()) {
        const BallColours& ball = look.balls.at(colour);
        const double ink = relative_luminance(SymbolPainter::ink_for(ball));
        const double body = relative_luminance(ball.mid);
        EXPECT_GE((std::max(ink, body) + 0.05) / (std::min(ink, body) + 0.05), 3.0) << colour.toStdString();
    }
}

}  // namespace
