/*
 * Covers the per-mode totals of played games and the small text file that keeps them. Games are
 * added up, written by save and read back by load, which returns the statistics together with a
 * problem text that is empty when all went well. Whatever load refuses must leave the statistics
 * at zero and name the file in its message. Each test works on one path in a temporary folder of
 * its own, so no test sees another's file.
 */
#include "scores/GameStatistics.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class GameStatisticsTest : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("statistics.txt")); }

    void write(const QByteArray& text) const
    {
        // The file is closed when this function returns, so the bytes are on disk before a test
        // calls load. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Two regular games, one of them to a full board, and one difficult game.
    static GameStatistics three_games()
    {
        GameStatistics statistics;
        statistics.add({GameMode::Regular, 120, 44, true});
        statistics.add({GameMode::Regular, 35, 61, false});
        statistics.add({GameMode::Difficult, 0, 12, true});
        return statistics;
    }

    QTemporaryDir folder;
};

TEST_F(GameStatisticsTest, ThreeGamesAddUpPerModeAndComeBackFromTheirFile)
{
    const GameStatistics statistics = three_games();
    const ModeStatistics& regular = statistics.of(GameMode::Regular);
    // Two games, one full board, the best score 120, the total 120 + 35 = 155, and 61 as the
    // larger of 44 and 61.
    EXPECT_EQ(regular, (ModeStatistics{2, 1, 120, 155, 61}));
    // 155 points over 2 games.
    EXPECT_DOUBLE_EQ(regular.average(), 77.5);
    EXPECT_EQ(statistics.of(GameMode::Difficult), (ModeStatistics{1, 1, 0, 0, 12}));
    EXPECT_DOUBLE_EQ(statistics.of(GameMode::Difficult).average(), 0.0);

    EXPECT_EQ(statistics.text(), "orbeline-statistics 1\nregular 2 1 120 155 61\ndifficult 1 1 0 0 12\n");
    // An empty string from save means that it succeeded.
    ASSERT_EQ(statistics.save(path()), QString());
    const StatisticsLoaded loaded = GameStatistics::load(path());
    EXPECT_EQ(loaded.problem, QString());
    EXPECT_EQ(loaded.statistics, statistics);
}

TEST_F(GameStatisticsTest, AMissingFileIsNoGamesYetAndNoProblem)
{
    const StatisticsLoaded loaded = GameStatistics::load(path());
    EXPECT_EQ(loaded.problem, QString());
    EXPECT_EQ(loaded.statistics, GameStatistics());
    // With no games played the average is 0 and not the result of a division by zero.
    EXPECT_DOUBLE_EQ(loaded.statistics.of(GameMode::Regular).average(), 0.0);
}

TEST_F(GameStatisticsTest, ResetLeavesNothingCountedInEitherMode)
{
    GameStatistics statistics = three_games();
    statistics.reset();
    EXPECT_EQ(statistics, GameStatistics());
    // Both mode lines are written even when nothing is counted, since a file that lacks one is
    // refused as incomplete.
    EXPECT_EQ(statistics.text(), "orbeline-statistics 1\nregular 0 0 0 0 0\ndifficult 0 0 0 0 0\n");
}

// Whatever is wrong, the file is not read: the message names it and says
// why, and the statistics count from zero.
TEST_F(GameStatisticsTest, ADamagedFileIsRefusedNamingItself)
{
    const QByteArray header = "orbeline-statistics 1\n";
    const QByteArray difficult = "difficult 1 1 0 0 12\n";
    // The limits are tried one step past their end: 2147483648 is one more than an int holds,
    // 9223372036854775808 one more than a signed 64-bit number. Two games with a best of 120 can
    // total at most 240, so 241 is refused. The last case adds 4096 spaces to a 22-byte header and
    // so passes the size limit.
    const struct {
        const char* what;
        QByteArray text;
        const char* problem;
    } cases[] = {
        {"empty", "", "is not a file of statistics"},
        {"another file", "[set]\n1=Orbeline\n", "is not a file of statistics"},
        {"a later version", "orbeline-statistics 2\nregular 0 0 0 0 0\n", "is of a version this program does not know"},
        {"a mode missing", header + difficult, "is incomplete"},
        {"a mode twice", header + difficult + difficult, "is damaged in line 3"},
        {"an unknown mode", header + "easy 1 1 0 0 12\n" + difficult, "is damaged in line 2"},
        {"a field missing", header + "regular 2 1 120 155\n" + difficult, "is damaged in line 2"},
        {"a field too many", header + "regular 2 1 120 155 61 7\n" + difficult, "is damaged in line 2"},
        {"a letter", header + "regular 2 1 12O 155 61\n" + difficult, "is damaged in line 2"},
        {"a sign", header + "regular +2 1 120 155 61\n" + difficult, "is damaged in line 2"},
        {"a negative score", header + "regular 2 1 -120 155 61\n" + difficult, "is damaged in line 2"},
        {"a leading zero", header + "regular 02 1 120 155 61\n" + difficult, "is damaged in line 2"},
        {"more games than an int", header + "regular 2147483648 1 120 155 61\n" + difficult, "is damaged in line 2"},
        {"a total beyond 64 bits", header + "regular 2 1 120 9223372036854775808 61\n" + difficult,
         "is damaged in line 2"},
        {"more full boards than games", header + "regular 2 3 120 155 61\n" + difficult, "is damaged in line 2"},
        {"a best above the total", header + "regular 2 1 200 155 61\n" + difficult, "is damaged in line 2"},
        {"a total above every game's best", header + "regular 2 1 120 241 61\n" + difficult, "is damaged in line 2"},
        {"numbers without a game", header + "regular 0 0 0 0 61\n" + difficult, "is damaged in line 2"},
        {"carriage returns", "orbeline-statistics 1\r\nregular 0 0 0 0 0\r\n" + difficult,
         "is not a file of statistics"},
        {"an empty line inside", header + "\nregular 0 0 0 0 0\n" + difficult, "is damaged in line 2"},
        {"too large", header + QByteArray(GameStatistics::kMaxFileBytes, ' '), "is larger than 4096 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.text);
        const StatisticsLoaded loaded = GameStatistics::load(path());
        EXPECT_EQ(loaded.statistics, GameStatistics());
        // The message shows the path with the platform's own separators, so the expected path is
        // converted in the same way.
        EXPECT_TRUE(loaded.problem.contains(QDir::toNativeSeparators(path()))) << loaded.problem.toStdString();
        EXPECT_TRUE(loaded.problem.contains(QLatin1String(c.problem))) << loaded.problem.toStdString();
    }
}

// A link or a FIFO put in the file's place is never followed or opened for
// reading; the next save puts a file of its own there.
TEST_F(GameStatisticsTest, OnlyARegularFileIsReadAndASaveReplacesWhatStandsThere)
{
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.txt"));
    ASSERT_EQ(three_games().save(elsewhere), QString());
    // The link leads to a valid file, so only the link itself can be the reason for the refusal.
    ASSERT_TRUE(QFile::link(elsewhere, path()));
    StatisticsLoaded loaded = GameStatistics::load(path());
    EXPECT_EQ(loaded.statistics, GameStatistics());
    EXPECT_TRUE(loaded.problem.contains(QLatin1String("is a symbolic link"))) << loaded.problem.toStdString();
    // This removes the link and not the file it points to; mkfifo would fail while the name is
    // taken.
    ASSERT_TRUE(QFile::remove(path()));

    // Opening a FIFO for reading blocks until something writes to it, so a load that tried would
    // hang the test here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    loaded = GameStatistics::load(path());
    EXPECT_EQ(loaded.statistics, GameStatistics());
    EXPECT_TRUE(loaded.problem.contains(QLatin1String("is not a regular file"))) << loaded.problem.toStdString();

    GameStatistics one;
    one.add({GameMode::Difficult, 40, 20, false});
    // The FIFO still stands at the path, and save has to put a regular file there instead.
    ASSERT_EQ(one.save(path()), QString());
    EXPECT_EQ(GameStatistics::load(path()).statistics, one);
    // The file behind the former link still holds its three games.
    EXPECT_EQ(GameStatistics::load(elsewhere).statistics, three_games());
}

}  // namespace
