/*
 * Reads a replay file, has its record checked and prints a summary to out. The first step that
 * fails ends the run through fail, which writes one line to err and supplies the exit code.
 */
#include "main/ReplayCheck.h"

#include "engine/GameReplay.h"
#include "protocol/ReplayFile.h"

#include <QFile>

namespace {
constexpr int kExitReplayProblem = 65;

int fail(std::FILE* err, const QString& path, const QString& problem)
{
    std::fprintf(err, "orbeline: %s: %s\n", QFile::encodeName(path).constData(), problem.toUtf8().constData());
    return kExitReplayProblem;
}

}  // namespace

int check_replay_command(const QString& path, std::FILE* out, std::FILE* err)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(err, path, QStringLiteral("cannot be read: ") + file.errorString());
    // Asking for one byte past the limit lets an oversized file show as too long without loading
    // all of it.
    const QByteArray bytes = file.read(protocol::replay_file::kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(err, path, QStringLiteral("cannot be read: ") + file.errorString());
    const protocol::replay_file::ReadResult result = protocol::replay_file::read(bytes);
    if (!result.record)
        return fail(err, path, result.problem);
    const protocol::GameRecord& record = *result.record;
    if (const QString problem = GameReplay::check(record); !problem.isEmpty())
        return fail(err, path, problem);
    std::fprintf(out, "mode %s\nmoves %d\nscore %d\nboard\n", qPrintable(protocol::mode_name(record.mode)),
                 static_cast<int>(GameReplay::standing_moves(record.steps).size()), record.score);
    // The board is stored row after row, so row 2 is the nine characters from offset 18.
    for (int row = 0; row < 9; ++row)
        std::fprintf(out, "%s\n", record.board.mid(qsizetype{row} * 9, 9).constData());
    return 0;
}
