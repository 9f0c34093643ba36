/*
 * Checks and converts the digit texts in which an autosaved game is kept. The longer tests build
 * on is_digit_string, so signs, blanks and non-ASCII digits fail before a number is parsed. One
 * table serves kinds in both directions: a kind's digit is its index there, and the table's size
 * sets the highest digit accepted.
 */
#include "session/SavedGameText.h"

#include "engine/BoardGeometry.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr int kScoreLimit = 5000;
// By the digit that stands for them.
constexpr SpecialKind kKindOfDigit[]
    = {SpecialKind::None, SpecialKind::Joker, SpecialKind::Dynamite, SpecialKind::Question, SpecialKind::Blast};
constexpr QChar kHighestKind = QLatin1Char('0' + std::size(kKindOfDigit) - 1);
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
    if (!is_digit_string(text))
        return false;
    // The empty text passes the digit test but is refused here, as is a number too large for an
    // int; 4999 passes, 5000 does not.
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

QChar kind_digit(SpecialKind kind)
{
    const auto* found = std::find(std::begin(kKindOfDigit), std::end(kKindOfDigit), kind);
    return QLatin1Char(static_cast<char>('0' + (found - std::begin(kKindOfDigit))));
}

SpecialKind saved_kind(QChar digit)
{
    const int value = digit.digitValue();
    return value >= 0 && value < static_cast<int>(std::size(kKindOfDigit)) ? kKindOfDigit[value] : SpecialKind::None;
}

int saved_colour(QChar digit)
{
    const int value = digit.digitValue();
    if (value <= 0)
        return 0;
    // The remainder alone would turn 8 into 0; 9 gives 1.
    return value % 8 == 0 ? 8 : value % 8;
}
