#include "engine/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace assertion {
namespace {
std::atomic<Handler> installed{nullptr};
// A failure inside the handler (or in another thread while it runs) stops at once.
std::atomic_flag handling = ATOMIC_FLAG_INIT;
}  // namespace

void set_handler(Handler handler)
{
    installed = handler;
}

void fail(const char* condition, Place place)
{
    char message[1024];
    std::snprintf(message, sizeof message, "Assertion failed: %s, file %s, line %u", condition, place.file, place.line);
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    const Handler handler = installed.load();
    if (handler && !handling.test_and_set())
        handler(message);
    std::abort();
}

}  // namespace assertion
