#include "app/ReplayCheck.h"

#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "protocol/CoreText.h"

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
    const QByteArray bytes = file.read(replay_file::kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(err, path, QStringLiteral("cannot be read: ") + file.errorString());
    const replay_file::ReadResult result = replay_file::read(core_text::view_of(bytes));
    if (!result.record)
        return fail(err, path, core_text::to_qt(result.problem));
    const GameRecord& record = *result.record;
    if (const std::string problem = GameReplay::check(record); !problem.empty())
        return fail(err, path, core_text::to_qt(problem));
    std::fprintf(out, "mode %s\nmoves %d\nscore %d\nboard\n", std::string(mode_name(record.mode)).c_str(),
                 static_cast<int>(GameReplay::standing_moves(record.steps).size()), record.score);
    for (int row = 0; row < 9; ++row)
        std::fprintf(out, "%s\n", record.board.substr(static_cast<std::size_t>(row) * 9, 9).c_str());
    return 0;
}
