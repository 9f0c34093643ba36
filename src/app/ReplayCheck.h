#pragma once

#include <QString>
#include <cstdio>
#include <optional>

// orbeline --check-replay FILE: replays a game record with the rules and
// prints its mode, moves, score and board (exit 0), or names the first
// problem (exit 65). With --at N (`at_move`) it prints the move, the board,
// preview and score after move N instead of the end; a move the game does
// not have is a usage error (exit 64).
int check_replay_command(const QString& path, std::FILE* out, std::FILE* err,
                         std::optional<int> at_move = std::nullopt);
