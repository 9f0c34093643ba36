#pragma once

#include <QString>
#include <cstdio>

// orbeline --check-replay FILE: replays a game record with the rules and
// prints its mode, moves, score and board (exit 0), or names the first
// problem (exit 65).
int check_replay_command(const QString& path, std::FILE* out, std::FILE* err);
