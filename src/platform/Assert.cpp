/*
 * Ends the process when a condition is false.
 */
#include "platform/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void assertion(bool holds, const char* text, const char* source, int line)
{
    if (holds)
        return;
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", text, source, line);
    // abort need not flush streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform
