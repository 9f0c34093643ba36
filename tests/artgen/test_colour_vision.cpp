#include "ColourVision.h"
#include "Look.h"

#include <gtest/gtest.h>

#include <string>

using namespace colourvision;

namespace {

// CIEDE2000: about 1 is just visible between two large patches side by side;
// up to about 10 is seen at a glance but still reads as a near colour. Balls
// are small, shaded from highlight to rim and compared across the board rather
// than side by side, and each must read as another colour, not another shade;
// 15 leaves that margin and still lets seven colours fit under every vision.
constexpr double kClearlyApart = 15.0;

constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

double apart(Vision vision, const QColor& first, const QColor& second)
{
    return ciede2000(seen_with(vision, first), seen_with(vision, second));
}

QColor body_of(const Look& look, const QString& colour)
{
    return look.balls.at(colour).mid;
}

TEST(Ciede2000, MatchesThePublishedReferencePairs)
{
    // Pairs from the test data of Sharma, Wu and Dalal (2005), the hue
    // discontinuities included.
    const struct {
        Lab first;
        Lab second;
        double difference;
    } pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, -0.001, 2.49}, {50.0, 0.0009, -2.49}, 4.8045},
        {{50.0, -0.001, 2.49}, {50.0, 0.0011, -2.49}, 4.7461},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
        {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
        {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& pair : pairs) {
        EXPECT_NEAR(ciede2000(pair.first, pair.second), pair.difference, 1e-4) << pair.difference;
        EXPECT_NEAR(ciede2000(pair.second, pair.first), pair.difference, 1e-4) << pair.difference;
    }
}

TEST(ColourVision, GreysLookTheSameToEveryone)
{
    for (const char* grey : {"#000000", "#404040", "#808080", "#c0c0c0", "#ffffff"})
        for (Vision vision : kVisions)
            EXPECT_LT(ciede2000(seen_with(Vision::Normal, QColor(grey)), seen_with(vision, QColor(grey))), 0.5)
                << grey << " " << name_of(vision);
}

// The standard colours, which carry no symbols, are what the symbol look is
// for: each blindness runs a pair of them together that normal vision tells apart.
TEST(ColourVision, RunsTogetherTheStandardColoursEachBlindnessConfuses)
{
    const Look standard = Look::standard();
    const struct {
        Vision vision;
        const char* first;
        const char* second;
    } confusions[] = {
        {Vision::Protanopia, "green", "yellow"},
        {Vision::Deuteranopia, "red", "green"},
        {Vision::Tritanopia, "green", "lblue"},
    };
    for (const auto& c : confusions) {
        const QColor first = body_of(standard, c.first);
        const QColor second = body_of(standard, c.second);
        EXPECT_GT(apart(Vision::Normal, first, second), kClearlyApart) << c.first << " " << c.second;
        EXPECT_LT(apart(c.vision, first, second), kClearlyApart)
            << c.first << " " << c.second << " under " << name_of(c.vision);
    }
}

TEST(SymbolLook, SevenColoursStayClearlyApartUnderEveryVision)
{
    const Look look = Look::symbol();
    const QStringList& colours = Look::colour_prefixes();
    ASSERT_EQ(colours.size(), 7);
    for (Vision vision : kVisions)
        for (qsizetype i = 0; i < colours.size(); ++i)
            for (qsizetype j = i + 1; j < colours.size(); ++j) {
                const double distance = apart(vision, body_of(look, colours[i]), body_of(look, colours[j]));
                EXPECT_GT(distance, kClearlyApart) << colours[i].toStdString() << " and " << colours[j].toStdString()
                                                   << " under " << name_of(vision) << ": " << distance;
            }
}

}  // namespace
