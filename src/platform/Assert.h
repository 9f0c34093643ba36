#pragma once

namespace platform {

// Checks a programming invariant in every build type. On failure it prints
// "Assertion failed: <text>, file <source>, line <line>" and aborts.
void assertion(bool holds, const char* text, const char* source, int line);

}  // namespace platform
