#include "GameMode.h"

namespace service {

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

// The game asks for these names; that the regular mode's page is "beg" and
// the difficult mode's is "reg" is the game's choice and stays.
QString page_file_name(GameMode mode)
{
    return mode == GameMode::Regular ? QStringLiteral("beg_hsc.htm") : QStringLiteral("reg_hsc.htm");
}

}  // namespace service
