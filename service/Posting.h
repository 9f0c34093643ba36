#pragma once

#include "GameMode.h"
#include "ScoreEntry.h"

#include <QString>
#include <vector>

namespace service {

// What one posting mail of the game holds.
struct Posting {
    GameMode mode = GameMode::Regular;
    QString address;  // the player's e-mail address as typed; never shown on a page
    std::vector<ScoreEntry> entries;
};

}  // namespace service
