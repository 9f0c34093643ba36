#include "main/SavedGameText.h"

#include "engine/BoardGeometry.h"
#include "main/SettingsStore.h"

namespace {
constexpr int kScoreLimit = 5000;
constexpr QChar kHighestKind = QLatin1Char('4');
}  // namespace

bool IsDigitString(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool IsBoardString(const QString& text)
{
    return IsDigitString(text) && text.size() == board::kSquares;
}

bool IsScoreString(const QString& text)
{
    if (!IsDigitString(text))
        return false;
    const std::optional<int> value = SettingsStore::strictInt(text);
    return value && *value < kScoreLimit;
}

bool IsKindString(const QString& text)
{
    if (!IsBoardString(text))
        return false;
    for (const QChar c : text)
        if (c > kHighestKind)
            return false;
    return true;
}
