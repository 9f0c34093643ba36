/*
 * Tests whether a text has the form that a line of a saved game needs, each test building on the
 * one for digits, and turns a square's digit into its colour.
 */
#include "main/SavedGameText.h"

#include "engine/BoardGeometry.h"
#include "main/SettingsStore.h"

namespace {
constexpr int kScoreLimit = 5000;
constexpr QChar kHighestKind = QLatin1Char('4');
}  // namespace

bool is_digit_string(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool is_board_string(const QString& text)
{
    return is_digit_string(text) && text.size() == board::kSquares;
}

bool is_score_string(const QString& text)
{
    // strict_int() alone would let a sign through; it does refuse the empty text, which passes as
    // digits.
    if (!is_digit_string(text))
        return false;
    const std::optional<int> value = SettingsStore::strict_int(text);
    return value && *value < kScoreLimit;
}

bool is_kind_string(const QString& text)
{
    if (!is_board_string(text))
        return false;
    for (const QChar c : text)
        if (c > kHighestKind)
            return false;
    return true;
}

int saved_colour(QChar digit)
{
    const int value = digit.digitValue();
    if (value <= 0)
        return 0;
    // Keeps 1 to 8 as they are, 8 needing its own case because 8 % 8 is 0; 9 becomes 1. Zero and
    // non-digits have returned 0 above.
    return value % 8 == 0 ? 8 : value % 8;
}
