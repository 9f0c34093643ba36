#pragma once

#include "engine/GameMode.h"
#include "protocol/ScoreEntry.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace service {

// The page of one mode's table in the layout the game reads
// (protocol/HighscorePageFormat.h). Always nine rows: rows no player holds
// yet are placeholders of 0 points, below every score the game can post, so
// the game offers any real score for them and no placeholder ever keeps one
// out; they carry the unheld mark and show greyed. UTF-8, lines ending in
// LF. A verified row links its replay, and on the row's last line the
// viewer that plays it (watch.html#regular-17); the others have an empty
// replay cell and an empty viewer cell. The page is valid HTML5 with a stylesheet of its own, for a phone as
// for a desktop, and loads nothing else.
class HighscorePage {
public:
    // `best` is the table, best first; only its first nine rows are shown.
    // replay_links[k] is the link of best[k]'s replay, empty or missing for a
    // row not verified.
    static QByteArray render(GameMode mode, const std::vector<protocol::ScoreEntry>& best,
                             const std::vector<QString>& replay_links = {});
};

}  // namespace service
