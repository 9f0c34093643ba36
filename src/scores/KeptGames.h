#pragma once

#include "scores/LocalTable.h"

#include <array>

// What the hall of fame keeps of the game behind each entry of the two
// tables, by rank (index 0 the best): whether its replay is kept, and
// whether a move of it was taken back, which keeps it off the website.
struct KeptGames {
    using PerEntry = std::array<bool, local_table::kEntries>;

    PerEntry selected_replay{};
    PerEntry other_replay{};
    PerEntry selected_taken_back{};
};
