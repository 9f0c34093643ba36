#pragma once

#include <QString>

namespace platform {

// The program's version, kept as the single-precision number it always was.
constexpr float kProgramVersion = 2.51f;

// "2.51": two decimals and a point, whatever the locale. The caption, the
// help, About and the posting mail show it.
QString program_version_text();
// The same for any version number.
QString version_text(float version);

}  // namespace platform
