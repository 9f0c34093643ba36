/*
 * Runs ORBELINE_ASSERT with conditions that hold and that fail, matching what a dying child
 * process writes to stderr against a pattern.
 */
#include "engine/Assert.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// At 81 it passes the >= 0 half and fails the <= 80 half, so the death tests' conditions are
// false.
constexpr int kSquares = 81;

void print_as_handler(const char* message)
{
    std::fprintf(stderr, "the handler was shown: %s\n", message);
}

TEST(AssertionTest, AHoldingConditionIsEvaluatedOnceAndGoesOn)
{
    int evaluated = 0;
    // The count would stay 0 if the condition were dropped and reach 2 if it were evaluated twice.
    ORBELINE_ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, 1);
}

using AssertionDeathTest = ::testing::Test;

TEST(AssertionDeathTest, TheTextNamesTheConditionTheFileAndTheLine)
{
    // __LINE__ + 1 must name the line of the assertion, so keep that statement directly below.
    const std::string text = "Assertion failed: kSquares >= 0 && kSquares <= 80, file [^ ]*tests/engine/"
                             "test_assertion.cpp, line "
        + std::to_string(__LINE__ + 1);
    EXPECT_DEATH(ORBELINE_ASSERT(kSquares >= 0 && kSquares <= 80), text);
}

// With no handler the text is only printed; with one, the program stops
// once the handler has returned.
TEST(AssertionDeathTest, TheInstalledHandlerIsShownTheTextAndTheProgramStops)
{
    // The handler is set inside the dying statement, so it stays in the child process and the
    // other tests run without it.
    EXPECT_DEATH(
        {
            assertion::set_handler(print_as_handler);
            ORBELINE_ASSERT(kSquares == 0);
        },
        "Assertion failed: kSquares == 0, file [^ ]*test_assertion.cpp, line [0-9]+\n"
        "the handler was shown: Assertion failed: kSquares == 0, file [^ ]*test_assertion.cpp, line [0-9]+");
}

}  // namespace
