#include "RecordedEntries.h"
#include "engine/ReplayFile.h"
#include "protocol/CoreText.h"
#include "support/LongGame.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using service::DatabaseAddress;

constexpr int kPlayers = 30000;
// One entry in this many was posted with its replay, and every entry of at
// least kVerifiedPoints, so every row shown links its replay.
constexpr int kVerifiedEvery = 10;
constexpr int kVerifiedPoints = 9900;

// A tenth of the entries and the best ones verified, each with the replay of a long game.
auto replay_of(const QByteArray& replay)
{
    return [replay](int k, int points) {
        return k % kVerifiedEvery == 0 || points >= kVerifiedPoints ? replay : QByteArray();
    };
}

// What a keeper's render does, from the start of orbeline-scores to both
// pages and the replay files of their verified rows written anew. The
// counter says how many replay files the pages link.
void BM_RenderBothPagesOfAHundredThousandEntries(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("scores.db"));
    const QString pages = folder.filePath(QStringLiteral("pages"));
    const GameRecord game = long_game::played(300);
    if (!QDir().mkpath(pages)
        || !recorded_entries::fill(DatabaseAddress::sqlite_file(database), kPlayers,
                                   replay_of(core_text::bytes_of(replay_file::write(game))))) {
        state.SkipWithError("the database could not be filled");
        return;
    }
    for (auto _ : state) {
        QProcess render;
        render.start(
            QStringLiteral(ORBELINE_SCORES_PROGRAM),
            {QStringLiteral("render"), QStringLiteral("--database"), database, QStringLiteral("--pages"), pages});
        if (!render.waitForFinished(30000) || render.exitCode() != 0) {
            state.SkipWithError("the render failed");
            return;
        }
    }
    state.counters["replays"]
        = static_cast<double>(QDir(pages + QStringLiteral("/replays")).entryList(QDir::Files).size());
}
BENCHMARK(BM_RenderBothPagesOfAHundredThousandEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
