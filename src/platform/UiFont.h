#pragma once

#include <QFont>

namespace platform {

// The small sans-serif face of the game's windows and dialogs.
QFont ui_font();

}  // namespace platform
