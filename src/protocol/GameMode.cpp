/*
 * Turns a mode into its name and back; both directions share mode_name's spelling, and letter case
 * counts.
 */
#include "protocol/GameMode.h"

namespace protocol {

QString mode_name(GameMode mode)
{
    return mode == GameMode::Regular ? QStringLiteral("regular") : QStringLiteral("difficult");
}

std::optional<GameMode> mode_from_name(const QString& name)
{
    for (GameMode mode : kGameModes)
        if (name == mode_name(mode))
            return mode;
    return std::nullopt;
}

}  // namespace protocol
