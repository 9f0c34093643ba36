#pragma once

#include <QCursor>

namespace media {

// The program's own cursor table: 1 "pickhand", 2 "pickhand2", 3 "nohand".
void register_cursors();
QCursor cursor(int number);

}  // namespace media
