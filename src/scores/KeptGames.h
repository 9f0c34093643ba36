#pragma once

#include "scores/LocalTable.h"

#include <QByteArray>
#include <array>

// What the hall of fame keeps of the game behind each entry of the two
// tables, by rank (index 0 the best): whether its replay is kept, and
// whether a move of it was taken back, which keeps it off the website; and
// the replay files of the selected mode's entries, which a posting carries.
struct KeptGames {
    using PerEntry = std::array<bool, local_table::kEntries>;

    PerEntry selected_replay{};
    PerEntry other_replay{};
    PerEntry selected_taken_back{};
    std::array<QByteArray, local_table::kEntries> selected_replay_files{};
};
