#include "Posting.h"
#include "ScoreDatabase.h"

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
using service::Posting;
using service::ScoreDatabase;

constexpr int kRecordedEntries = 10000;
constexpr int kPlayers = 3000;

// Entries of many players, most of them with several, in both modes.
bool fill(const QString& file)
{
    ScoreDatabase database(file, std::chrono::seconds(10));
    if (database.open() != ScoreDatabase::Status::Done)
        return false;
    Posting regular{protocol::GameMode::Regular, QStringLiteral("player@example.org"), {}};
    Posting difficult{protocol::GameMode::Difficult, QStringLiteral("player@example.org"), {}};
    QRandomGenerator random(42);
    for (int k = 0; k < kRecordedEntries; ++k) {
        Posting& posting = k % 2 == 0 ? regular : difficult;
        posting.entries.push_back({QStringLiteral("Player %1").arg(k % kPlayers), QStringLiteral("Chile"),
                                   static_cast<int>(random.bounded(1, 10000))});
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return database.write([&] { return database.add(regular, now) && database.add(difficult, now); })
        == ScoreDatabase::Status::Done;
}

QByteArray mail(int round)
{
    const QStringList lines{
        QStringLiteral("From: bench@example.org"),
        QStringLiteral("To: scores@example.org"),
        QStringLiteral("Subject: regular Orbeline 2.1 highscore"),
        QStringLiteral("Mime-Version: 1.0"),
        QStringLiteral("Content-Type: text/plain; charset=\"iso-8859-1\""),
        QStringLiteral("Date: Mon, 06 May 2024 12:00:00 +0200"),
        QString(),
        QStringLiteral("regular mode highscore"),
        QStringLiteral("Version: 2.51"),
        QStringLiteral("Color Depth: 24"),
        QString(34, QLatin1Char('_')),
        QStringLiteral("bench@example.org"),
        QStringLiteral("%1 points  by Bench %2 from Chile").arg(1 + round % 9999).arg(round),
    };
    return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// One delivery as the mail server makes it: the program starts, reads the
// mail, records it and writes both pages.
void BM_IngestIntoTenThousandEntries(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("scores.db"));
    const QString pages = folder.filePath(QStringLiteral("pages"));
    if (!QDir().mkpath(pages) || !fill(database)) {
        state.SkipWithError("the database could not be filled");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        QProcess ingest;
        ingest.start(
            QStringLiteral(ORBELINE_SCORES_PROGRAM),
            {QStringLiteral("ingest"), QStringLiteral("--database"), database, QStringLiteral("--pages"), pages});
        ingest.write(mail(round++));
        ingest.closeWriteChannel();
        if (!ingest.waitForFinished(30000) || ingest.exitCode() != 0) {
            state.SkipWithError("the ingest failed");
            return;
        }
    }
}
BENCHMARK(BM_IngestIntoTenThousandEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
