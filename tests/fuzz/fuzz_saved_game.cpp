// The four text lines of an autosaved game come from a file the player can
// edit: whatever they hold, the tests must not crash, and what they let
// through must be a board the game can show.
#include "session/SavedGameText.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines
        = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split(QLatin1Char('\n'));
    const QString kinds = lines.value(0);
    const QString codes = lines.value(1);
    const QString score = lines.value(2);
    if (is_kind_string(kinds) && is_board_string(codes) && is_score_string(score)) {
        for (int n = 0; n < 81; ++n) {
            const int kind = kinds[n].digitValue();
            const int code = codes[n].digitValue();
            if (kind < 0 || kind > 4 || code < 0 || code > 9 || kind_digit(saved_kind(kinds[n])) != kinds[n])
                std::abort();
        }
        if (score.isEmpty() || score.toInt() >= 5000)
            std::abort();
    }
    is_digit_string(lines.value(3));
    return 0;
}
