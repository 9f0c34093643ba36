#include "DatabaseAddress.h"
#include "Posting.h"
#include "ScoreDatabase.h"
#include "protocol/ReplayFile.h"
#include "support/LongGame.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using protocol::GameMode;
using service::DatabaseAddress;
using service::Posting;
using service::ScoreDatabase;

constexpr int kRecordedEntries = 100000;
constexpr int kPlayers = 30000;
// One entry in this many was posted with its replay, and every entry of at
// least kVerifiedPoints, so every row shown links its replay.
constexpr int kVerifiedEvery = 10;
constexpr int kVerifiedPoints = 9900;

// Entries of many players, most of them with several, in both modes; a
// tenth of them and the best verified, each with the replay of a long game.
bool fill(const QString& file, const QByteArray& replay)
{
    ScoreDatabase database(DatabaseAddress::sqlite_file(file), std::chrono::seconds(10));
    if (database.open() != ScoreDatabase::Status::Done)
        return false;
    Posting regular{GameMode::Regular, QStringLiteral("player@example.org"), {}, {}};
    Posting difficult{GameMode::Difficult, QStringLiteral("player@example.org"), {}, {}};
    QRandomGenerator random(42);
    for (int k = 0; k < kRecordedEntries; ++k) {
        Posting& posting = k % 2 == 0 ? regular : difficult;
        const int points = static_cast<int>(random.bounded(1, 10000));
        posting.entries.push_back({QStringLiteral("Player %1").arg(k % kPlayers), QStringLiteral("Chile"), points});
        posting.replays.push_back(k % kVerifiedEvery == 0 || points >= kVerifiedPoints ? replay : QByteArray());
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return database.write([&] { return database.add(regular, now) && database.add(difficult, now); })
        == ScoreDatabase::Status::Done;
}

// What a keeper's render does, from the start of orbeline-scores to both
// pages and the replay files of their verified rows written anew. The
// counter says how many replay files the pages link.
void BM_RenderBothPagesOfAHundredThousandEntries(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("scores.db"));
    const QString pages = folder.filePath(QStringLiteral("pages"));
    const protocol::GameRecord game = long_game::played(300);
    if (!QDir().mkpath(pages) || !fill(database, protocol::replay_file::write(game))) {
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

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
