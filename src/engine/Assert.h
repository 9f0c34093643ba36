#pragma once

#include <version>
#if __cpp_lib_source_location >= 201907L
#include <source_location>
#endif

// An invariant of the program, checked in every build type. When it fails,
// "Assertion failed: <condition>, file <path>, line <n>" goes to the standard
// error, then to the handler the program installed, and the program stops.
#define ORBELINE_ASSERT(condition)                                                                                     \
    ((condition) ? static_cast<void>(0) : ::assertion::fail(#condition, ORBELINE_ASSERT_PLACE))

#if __cpp_lib_source_location >= 201907L
#define ORBELINE_ASSERT_PLACE ::assertion::Place::of(std::source_location::current())
#else
// clang 14 on libstdc++ 12 (the fuzzers' compiler, and clang-tidy's) has no
// std::source_location; the macro's own file and line are the same place.
#define ORBELINE_ASSERT_PLACE (::assertion::Place{__FILE__, __LINE__})
#endif

namespace assertion {

// The file and line of the assertion in the source.
struct Place {
    const char* file;
    unsigned line;

#if __cpp_lib_source_location >= 201907L
    static constexpr Place of(const std::source_location& where)
    {
        return {where.file_name(), where.line()};
    }
#endif
};

// Shows the failure text where the player sees it (the desktop game: a message
// box) and returns; the stop follows whatever it does. The core has none of
// its own, so the text is only printed until the program installs one.
using Handler = void (*)(const char* message);
void set_handler(Handler handler);

[[noreturn]] void fail(const char* condition, Place place);

}  // namespace assertion
