#pragma once

#include "scores/HallOfFameReplays.h"
#include "scores/LocalTable.h"

#include <array>
#include <functional>
#include <optional>

// What the hall of fame keeps of the game behind each entry of the two
// tables, by rank (index 0 the best): whether a replay is kept, as far as
// is known without reading it; and the replay of a selected mode's entry,
// read when it is asked for (to leave a game with a move taken back, or one
// that cannot be replayed, off the website, and to post it).
struct KeptGames {
    using PerEntry = std::array<bool, local_table::kEntries>;

    PerEntry selected_replay{};
    PerEntry other_replay{};
    // For the rank (1-9); nothing when there is none, or it is not the entry's game.
    std::function<std::optional<HallOfFameReplays::KeptReplay>(int rank)> selected_game;
};
