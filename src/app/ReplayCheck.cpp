/*
 * Checks a recorded game by playing it again and prints a plain-text summary.
 * check_replay_command() reads the file, parses it and runs GameReplay::check() before anything
 * goes to out, so a file refused on the way leaves only a line on err. With a move given,
 * print_position() replays the record up to that move and prints the position reached there.
 */
#include "app/ReplayCheck.h"

#include "engine/BallCharacters.h"
#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "protocol/CoreText.h"

#include <QFile>

namespace {
constexpr int kExitReplayProblem = 65;
constexpr int kExitUsage = 64;

// Returns the exit status so that a caller can report and leave in one statement.
int fail(std::FILE* err, const QString& path, const QString& problem)
{
    std::fprintf(err, "orbeline: %s: %s\n", QFile::encodeName(path).constData(), problem.toUtf8().constData());
    return kExitReplayProblem;
}

void print_board(std::FILE* out, const std::string& board)
{
    std::fprintf(out, "board\n");
    // The board is one string of 81 squares, row after row: row 2 starts at 18. substr() throws if
    // the string ends before a row's start.
    for (int row = 0; row < 9; ++row)
        std::fprintf(out, "%s\n", board.substr(static_cast<std::size_t>(row) * 9, 9).c_str());
}

// The position after `move` moves, played again from the start.
int print_position(std::FILE* out, std::FILE* err, const QString& path, const GameRecord& record, int move)
{
    GameReplay replay(record);
    // A move equal to the count is allowed and shows the end; 0 skips the loop below and shows the
    // start.
    if (move > replay.move_count()) {
        std::fprintf(err, "orbeline: %s: there is no move %d, the game has %d moves\n",
                     QFile::encodeName(path).constData(), move, replay.move_count());
        return kExitUsage;
    }
    while (replay.moves_played() < move)
        if (!replay.play_next())
            return fail(err, path, core_text::to_qt(replay.problem()));
    const BoardModel& model = replay.model();
    std::fprintf(out, "mode %s\nmoves %d\nmove %d\nscore %d\n", std::string(mode_name(record.mode)).c_str(),
                 replay.move_count(), move, model.score);
    print_board(out, ball_characters::line_of(model.squares));
    std::fprintf(out, "preview %s\n", ball_characters::line_of(model.preview).c_str());
    return 0;
}

}  // namespace

int check_replay_command(const QString& path, std::FILE* out, std::FILE* err, std::optional<int> at_move)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(err, path, QStringLiteral("cannot be read: ") + file.errorString());
    // Reading one byte past the limit bounds the memory used, yet an oversized file still arrives
    // longer than kMaxBytes and can be told apart.
    const QByteArray bytes = file.read(replay_file::kMaxBytes + 1);
    // read() may return few or no bytes after an error, so the error is asked for before the bytes
    // are parsed.
    if (file.error() != QFileDevice::NoError)
        return fail(err, path, QStringLiteral("cannot be read: ") + file.errorString());
    const replay_file::ReadResult result = replay_file::read(core_text::view_of(bytes));
    if (!result.record)
        return fail(err, path, core_text::to_qt(result.problem));
    const GameRecord& record = *result.record;
    if (const std::string problem = GameReplay::check(record); !problem.empty())
        return fail(err, path, core_text::to_qt(problem));
    if (at_move)
        return print_position(out, err, path, record, *at_move);
    std::fprintf(out, "mode %s\nmoves %d\nscore %d\n", std::string(mode_name(record.mode)).c_str(),
                 static_cast<int>(GameReplay::standing_moves(record.steps).size()), record.score);
    print_board(out, record.board);
    return 0;
}
