#pragma once

#include <QString>

namespace protocol {

// One line of a table: a player's name, the country given with it, and the points.
struct ScoreEntry {
    QString name;
    QString country;
    int points = 0;

    bool operator==(const ScoreEntry&) const = default;
};

}  // namespace protocol
