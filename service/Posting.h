#pragma once

#include "engine/GameMode.h"
#include "protocol/ScoreEntry.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace service {

// What one posting mail of the game holds.
struct Posting {
    GameMode mode = GameMode::Regular;
    QString address;  // the player's e-mail address as typed; never shown on a page
    std::vector<protocol::ScoreEntry> entries;
    // The replay file attached for each entry, in the order of the entries;
    // empty for an entry posted without one.
    std::vector<QByteArray> replays;
};

}  // namespace service
