#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "support/HighScorer.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The high score other tests take as a real game: the rules replay it to its
// end, and its file, with drops of more balls than the board has squares,
// reads back as it was written, far within the file's limits.
TEST(HighScorerTest, ItsGameReplaysAndReadsBack)
{
    const GameRecord record = high_scorer::played_to(6123);
    EXPECT_GE(record.score, 6123);
    EXPECT_EQ(GameReplay::check(record), "");
    std::size_t longest_drop = 0;
    for (const RecordedStep& step : record.steps)
        longest_drop = std::max(longest_drop, step.seeds.size());
    EXPECT_GT(longest_drop, std::size_t{board::kSquares});

    const std::string file = replay_file::write(record);
    EXPECT_LT(file.size(), std::size_t{replay_file::kMaxBytes / 10});
    EXPECT_LT(record.steps.size(), std::size_t{replay_file::kMaxSteps / 10});
    const replay_file::ReadResult read = replay_file::read(file);
    EXPECT_EQ(read.problem, "");
    EXPECT_TRUE(read.record == record);
}

}  // namespace
