#pragma once

#include "engine/Cursor.h"

#include <QCursor>

namespace media {

// The program's own cursors, from the pictures the program carries
// (library_names::cursor); the arrow where one is missing.
void register_cursors();
QCursor cursor(Cursor hand);

}  // namespace media
