#include "RecordedEntries.h"
#include "engine/ReplayFile.h"
#include "protocol/CoreText.h"
#include "protocol/PostingMailFormat.h"
#include "service/PostgresServer.h"
#include "service/PostingMails.h"
#include "support/LongGame.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kPlayers = 3000;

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

// Twenty entries of the same long game, each with its replay attached.
QByteArray mail_with_replays(const QByteArray& replay, int score, int round)
{
    posting_mails::Mail mail;
    mail.address = QStringLiteral("bench@example.org");
    mail.entries.clear();
    std::vector<posting_mails::Attachment> attachments;
    for (int k = 0; k < protocol::posting::kMaxEntries; ++k) {
        mail.entries << QStringLiteral("%1 points  by Bench %2-%3 from Chile").arg(score).arg(round).arg(k);
        attachments.push_back(posting_mails::replay_of(k, replay));
    }
    return posting_mails::multipart_text_of(mail, attachments);
}

// What --database says: an SQLite file in the folder, or a database of its
// own on a PostgreSQL server the benchmark starts (tests/service), which
// syncs every commit to disk as SQLite does; empty when there is no server,
// with why in `missing`.
QString database_of(bool postgresql, const QTemporaryDir& folder, QString* missing)
{
    if (!postgresql)
        return folder.filePath(QStringLiteral("scores.db"));
    PostgresServer& server = PostgresServer::durable();
    *missing = server.missing();
    const QString name = missing->isEmpty() ? server.new_database() : QString();
    if (missing->isEmpty() && name.isEmpty())
        *missing = QStringLiteral("no database could be made on the server");
    return name.isEmpty() ? QString() : server.address(name);
}

// One delivery as the mail server makes it: the program starts, reads the
// mail, records it and writes both pages.
template<typename MailOfRound>
void ingest_rounds(benchmark::State& state, MailOfRound mail_of_round, bool postgresql = false)
{
    QTemporaryDir folder;
    QString missing;
    const QString database = database_of(postgresql, folder, &missing);
    if (database.isEmpty()) {
        // The benchmark library keeps the text's address, not a copy.
        static std::string why;
        why = ("no PostgreSQL server: " + missing).toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    const QString pages = folder.filePath(QStringLiteral("pages"));
    QString wrong;
    if (!QDir().mkpath(pages)
        || !recorded_entries::fill(service::DatabaseAddress::parse(database, &wrong).value(), kPlayers,
                                   [](int, int) { return QByteArray(); })) {
        state.SkipWithError("the database could not be filled");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        QProcess ingest;
        ingest.start(
            QStringLiteral(ORBELINE_SCORES_PROGRAM),
            {QStringLiteral("ingest"), QStringLiteral("--database"), database, QStringLiteral("--pages"), pages});
        ingest.write(mail_of_round(round++));
        ingest.closeWriteChannel();
        if (!ingest.waitForFinished(30000) || ingest.exitCode() != 0) {
            state.SkipWithError("the ingest failed");
            return;
        }
    }
}

// Under 50 ms each.
void BM_IngestIntoAHundredThousandEntries(benchmark::State& state)
{
    ingest_rounds(state, mail);
}
BENCHMARK(BM_IngestIntoAHundredThousandEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IngestIntoAHundredThousandEntriesOnPostgresql(benchmark::State& state)
{
    ingest_rounds(state, mail, true);
}
BENCHMARK(BM_IngestIntoAHundredThousandEntriesOnPostgresql)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with twenty replays of 300 moves each to play again: under
// 100 ms. The counter says how many moves were checked.
void BM_IngestTwentyReplaysOfALongGame(benchmark::State& state)
{
    const GameRecord game = long_game::played(300);
    if (game.score < 1) {
        state.SkipWithError("the long game made no points");
        return;
    }
    const QByteArray replay = core_text::bytes_of(replay_file::write(game));
    ingest_rounds(state, [&](int round) { return mail_with_replays(replay, game.score, round); });
    state.counters["moves"] = static_cast<double>(game.steps.size() * protocol::posting::kMaxEntries);
}
BENCHMARK(BM_IngestTwentyReplaysOfALongGame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
