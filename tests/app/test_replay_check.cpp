/*
 * Calls check_replay_command in-process on files written to a temporary folder and compares its
 * status and the full text of both streams. Valid files come from games of RandomPlayer; faulty
 * ones are made by altering the record before it is written, or the bytes afterwards. The expected
 * reports are built from the record itself or from a GameReplay stepped alongside. A file that
 * checks gives 0, one that does not gives 65, and a move past the end of a valid game gives 64.
 */
#include "app/ReplayCheck.h"
#include "engine/BallCharacters.h"
#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "protocol/CoreText.h"
#include "support/RandomPlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The command run on a file of the test's making, its output and its errors caught.
class ReplayCheckTest : public ::testing::Test {
protected:
    // The text is kept unsplit, so a comparison also covers the order of the lines and the last
    // newline.
    struct Outcome {
        int status;
        std::string out;
        std::string err;
    };

    // There is one file name for all calls, so a new file replaces the last one and each must be
    // run before the next is written.
    QString file_with(const QByteArray& bytes)
    {
        const QString path = folder.filePath(QStringLiteral("game.replay"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Without at_move the command reports on the whole game; with it, on the position after that
    // many moves.
    static Outcome run(const QString& path, std::optional<int> at_move = std::nullopt)
    {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int status = check_replay_command(path, out, err, at_move);
        return {status, contents(out), contents(err)};
    }

    // Closes the file, which also deletes it as it came from tmpfile, so it can be called once for
    // each stream. The rewind is needed because the stream stands at its end after the writing,
    // and C asks for a repositioning between writing and reading.
    static std::string contents(std::FILE* file)
    {
        std::rewind(file);
        std::string text;
        // The character stays an int until it has been compared with EOF, so that no byte value is
        // taken for the end.
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            text += static_cast<char>(c);
        std::fclose(file);
        return text;
    }

    static GameRecord played_game()
    {
        RandomPlayer player(false, 3);
        player.play(1000);
        return player.game().record();
    }

    QTemporaryDir folder;
};

TEST_F(ReplayCheckTest, AValidReplayPrintsItsModeMovesScoreAndBoard)
{
    const GameRecord record = played_game();
    const Outcome outcome = run(file_with(core_text::bytes_of(replay_file::write(record))));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The record holds the board as one string, row after row, nine characters each: row 2 is
    // characters 18 to 26.
    std::string board;
    for (int row = 0; row < 9; ++row)
        board += record.board.substr(static_cast<std::size_t>(row) * 9, 9) + "\n";
    EXPECT_EQ(outcome.out,
              "mode difficult\nmoves " + std::to_string(record.steps.size()) + "\nscore " + std::to_string(record.score)
                  + "\nboard\n" + board);
    EXPECT_EQ(outcome.err, "");
}

TEST_F(ReplayCheckTest, EveryProblemIsNamedAndExits65)
{
    const GameRecord valid = played_game();
    // This record is altered before it is written, so its file carries a matching check value and
    // the fault shows only when the moves are played.
    GameRecord other_score = valid;
    other_score.score += 6;
    GameRecord from_nothing = valid;
    // Index 2 is the third step, and the message counts from one: "move 3".
    from_nothing.steps[2].from = static_cast<int>(valid.board.find('0'));
    QByteArray damaged = core_text::bytes_of(replay_file::write(valid));
    // The search finds the line break before the first line that starts with "m "; three
    // characters on is the first one after that space. Changed after writing, the bytes no longer
    // fit their check value.
    damaged[damaged.indexOf("\nm ") + 3] = '9';
    RandomPlayer three_jokers(false, 3, "JJJ");
    three_jokers.play(1000);
    QByteArray later = core_text::bytes_of(replay_file::write(valid));
    // These bytes are changed after writing too, yet the expected answer is the unknown version
    // and not a failed check value.
    later.replace("orbeline-replay 1", "orbeline-replay 7");
    GameRecord counted = valid;
    counted.steps.push_back({RecordedStep::Kind::CountBalls, 0, 0, {}});
    GameRecord restored = valid;
    // The end of the game serves as its start here, while the steps stay as they were; the
    // expected answer concerns the start, not the steps.
    restored.position = StartPosition{valid.board, valid.score, 0};
    restored.first_seeds.clear();
    restored.owed_balls = 0;
    // Each problem is only the beginning of the message, so "move 3 " leaves the reason after it
    // open.
    const struct {
        const char* name;
        QByteArray bytes;
        std::string problem;
    } cases[] = {
        {"damaged", damaged, "damaged: the check value does not match"},
        {"a later version", later, "unknown version 7"},
        {"another score", core_text::bytes_of(replay_file::write(other_score)), "the score differs: the moves give "},
        {"a move from an empty square", core_text::bytes_of(replay_file::write(from_nothing)), "move 3 "},
        {"empty", "", "damaged: not a replay file"},
        {"a preview no game begins with", core_text::bytes_of(replay_file::write(three_jokers.game().record())),
         "the preview holds 3 special balls; it never holds more than one"},
        {"changed by the developer controls", core_text::bytes_of(replay_file::write(counted)),
         "the game was changed by the developer controls"},
        {"begun from a restored position", core_text::bytes_of(replay_file::write(restored)),
         "the game began from a restored position"},
    };
    for (const auto& c : cases) {
        const QString path = file_with(c.bytes);
        const Outcome outcome = run(path);
        EXPECT_EQ(outcome.status, 65) << c.name;
        EXPECT_EQ(outcome.out, "") << c.name;
        // Searching backwards from position 0 can match only there, so this asks whether the text
        // starts with the path and the problem.
        EXPECT_EQ(outcome.err.rfind("orbeline: " + path.toStdString() + ": " + c.problem, 0), 0U)
            << c.name << ": " << outcome.err;
    }
    const Outcome missing = run(folder.filePath(QStringLiteral("none.replay")));
    EXPECT_EQ(missing.status, 65);
    EXPECT_NE(missing.err.find("cannot be read"), std::string::npos) << missing.err;
}

// After a move: the move, the score then, the board in nine rows and the
// preview, as the moves played one by one give them.
TEST_F(ReplayCheckTest, AtAMovePrintsThePositionAfterIt)
{
    const GameRecord record = played_game();
    const QString path = file_with(core_text::bytes_of(replay_file::write(record)));
    const int moves = static_cast<int>(GameReplay::standing_moves(record.steps).size());
    // More than two moves keep the list below in rising order, as the replay only goes forward: 40
    // moves give 0, 1, 20 and 40.
    ASSERT_GT(moves, 2);
    GameReplay replay(record);
    for (const int move : {0, 1, moves / 2, moves}) {
        // The replay is carried over from one position to the next. The ASSERT ends the test when
        // a move cannot be played; the loop would otherwise never reach its count.
        while (replay.moves_played() < move)
            ASSERT_TRUE(replay.play_next());
        const std::string board = ball_characters::line_of(replay.model().squares);
        std::string rows;
        for (int row = 0; row < 9; ++row)
            rows += board.substr(static_cast<std::size_t>(row) * 9, 9) + "\n";
        const Outcome outcome = run(path, move);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        // "moves" is the length of the whole game and stays the same, while the score, board and
        // preview belong to the position asked for; move 0 is the start.
        EXPECT_EQ(outcome.out,
                  "mode difficult\nmoves " + std::to_string(moves) + "\nmove " + std::to_string(move) + "\nscore "
                      + std::to_string(replay.model().score) + "\nboard\n" + rows + "preview "
                      + ball_characters::line_of(replay.model().preview) + "\n");
    }
    // After the last move the score must be the one the record claims, which ties the positions to
    // the record and not just to GameReplay.
    EXPECT_EQ(run(path, moves).out.find("score " + std::to_string(record.score) + "\n") != std::string::npos, true);
    // The file is valid and only the request is wrong, hence 64 and not 65.
    const Outcome beyond = run(path, moves + 1);
    EXPECT_EQ(beyond.status, 64);
    EXPECT_EQ(beyond.out, "");
    EXPECT_EQ(beyond.err,
              "orbeline: " + path.toStdString() + ": there is no move " + std::to_string(moves + 1) + ", the game has "
                  + std::to_string(moves) + " moves\n");
    // This overwrites the file at path, so it has to come after the runs that need the valid one.
    // Move 1 exists in this game, but the whole record is checked before a position is printed.
    GameRecord other_score = record;
    other_score.score += 6;
    EXPECT_EQ(run(file_with(core_text::bytes_of(replay_file::write(other_score))), 1).status, 65)
        << "a replay that does not check prints no position";
}

}  // namespace
