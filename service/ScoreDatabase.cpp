#include "ScoreDatabase.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <array>
#include <utility>

namespace service {

namespace {

// SQLite's result codes for a file another connection holds.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
// How long one statement waits for the file before the whole attempt starts over.
constexpr qint64 kStatementWaitMs = 1000;

// Each layout version as the statements that turn the version before it into
// this one; a new file takes every step, an older file the steps it lacks.
struct LayoutStep {
    int version;
    QStringList statements;
};

const std::array<LayoutStep, 3> kLayoutSteps{{
    {1,
     {
         QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
         QStringLiteral("CREATE TABLE entries ("
                        "id INTEGER PRIMARY KEY, "
                        "mode TEXT NOT NULL, "
                        "name TEXT NOT NULL, "
                        "country TEXT NOT NULL, "
                        "points INTEGER NOT NULL, "
                        "address TEXT NOT NULL, "
                        "received TEXT NOT NULL, "
                        "UNIQUE (mode, name, points, country))"),
         QStringLiteral("CREATE INDEX entries_in_table_order ON entries (mode, points DESC, id)"),
     }},
    // The keeper's remove finds a player's entries without reading the whole table.
    {2, {QStringLiteral("CREATE INDEX entries_by_player ON entries (mode, name)")}},
    // The replay that verified the entry, NULL for an entry posted without
    // one; last in the row, so reading a table leaves the replays on disk.
    {3, {QStringLiteral("ALTER TABLE entries ADD COLUMN replay BLOB")}},
}};

bool is_busy(const QSqlError& error)
{
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number) & 0xff;
    return number && (code == kSqliteBusy || code == kSqliteLocked);
}

}  // namespace

ScoreDatabase::ScoreDatabase(QString file, std::chrono::milliseconds patience)
    : file_(std::move(file)), connection_(QStringLiteral("scores-%1").arg(reinterpret_cast<quintptr>(this))),
      patience_(patience)
{}

ScoreDatabase::~ScoreDatabase()
{
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

ScoreDatabase::Status ScoreDatabase::open()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        fail(QStringLiteral("the SQLite driver of Qt is not installed"));
        return Status::Failed;
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.setDatabaseName(file_);
    const qint64 wait = std::min<qint64>(kStatementWaitMs, patience_.count());
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(wait));
    if (!db_.open()) {
        note(db_.lastError());
        return failure();
    }
    const Status layout = write([this] { return prepare_layout(); });
    return layout == Status::Done ? with_retries([this] { return use_wal(); }) : layout;
}

ScoreDatabase::Status ScoreDatabase::write(const std::function<bool()>& work)
{
    return with_retries([&] { return transaction(QStringLiteral("BEGIN IMMEDIATE"), work); });
}

ScoreDatabase::Status ScoreDatabase::read(const std::function<bool()>& work)
{
    return with_retries([&] { return transaction(QStringLiteral("BEGIN"), work); });
}

// Waits a little, and a different while in each process, between attempts.
ScoreDatabase::Status ScoreDatabase::with_retries(const std::function<Status()>& attempt)
{
    const QDeadlineTimer deadline(patience_);
    for (;;) {
        const Status status = attempt();
        if (status != Status::Busy || deadline.hasExpired())
            return status;
        QThread::msleep(QRandomGenerator::global()->bounded(5, 50));
    }
}

ScoreDatabase::Status ScoreDatabase::transaction(const QString& begin, const std::function<bool()>& work)
{
    busy_ = false;
    if (!exec(begin))
        return failure();
    if (work() && exec(QStringLiteral("COMMIT")))
        return Status::Done;
    const Status status = failure();
    QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    return status;
}

ScoreDatabase::Status ScoreDatabase::use_wal()
{
    busy_ = false;
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL"))) {
        note(query.lastError());
        return failure();
    }
    if (query.next() && query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        return Status::Done;
    fail(QStringLiteral("%1 cannot be put in WAL mode").arg(file_));
    return Status::Failed;
}

// A new file gets the current layout; a file of another program, or of a
// later layout, stays as it is.
bool ScoreDatabase::prepare_layout()
{
    QSqlQuery tables(db_);
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        note(tables.lastError());
        return false;
    }
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    if (names.isEmpty())
        return upgrade_layout(0);
    if (!names.contains(QStringLiteral("schema_version")))
        return fail(QStringLiteral("%1 is not a highscore database").arg(file_));
    const std::optional<int> version = layout_version();
    if (!version)
        return false;
    if (*version > kSchemaVersion)
        return fail(QStringLiteral("%1 has layout version %2, newer than this program's %3")
                        .arg(file_)
                        .arg(*version)
                        .arg(kSchemaVersion));
    if (*version < 1)
        return fail(QStringLiteral("%1 has an unknown layout version %2").arg(file_).arg(*version));
    return upgrade_layout(*version);
}

// Runs inside the transaction that opens the file: several deliveries that
// meet an older file upgrade it once, and a failed step leaves it as it was.
bool ScoreDatabase::upgrade_layout(int from)
{
    for (const LayoutStep& step : kLayoutSteps) {
        if (step.version <= from)
            continue;
        for (const QString& statement : step.statements)
            if (!exec(statement))
                return false;
        QSqlQuery query(db_);
        query.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (:version)"));
        query.bindValue(QStringLiteral(":version"), step.version);
        if (!exec(query))
            return false;
    }
    return true;
}

std::optional<int> ScoreDatabase::layout_version()
{
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("SELECT max(version) FROM schema_version"))) {
        note(query.lastError());
        return std::nullopt;
    }
    if (!query.next() || query.isNull(0)) {
        fail(QStringLiteral("%1 has no layout version").arg(file_));
        return std::nullopt;
    }
    return query.value(0).toInt();
}

// The entry keeps its number, address and time when it gains a replay: its
// place in the table and its link stay those of the first posting.
bool ScoreDatabase::add(const Posting& posting, const QDateTime& received)
{
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("INSERT INTO entries (mode, name, country, points, address, received, replay) "
                                 "VALUES (:mode, :name, :country, :points, :address, :received, :replay) "
                                 "ON CONFLICT (mode, name, points, country) DO UPDATE SET replay = excluded.replay "
                                 "WHERE entries.replay IS NULL AND excluded.replay IS NOT NULL"));
    for (std::size_t k = 0; k < posting.entries.size(); ++k) {
        const protocol::ScoreEntry& entry = posting.entries[k];
        const QByteArray replay = k < posting.replays.size() ? posting.replays[k] : QByteArray();
        query.bindValue(QStringLiteral(":mode"), protocol::mode_name(posting.mode));
        query.bindValue(QStringLiteral(":name"), entry.name);
        query.bindValue(QStringLiteral(":country"), entry.country);
        query.bindValue(QStringLiteral(":points"), entry.points);
        query.bindValue(QStringLiteral(":address"), posting.address);
        query.bindValue(QStringLiteral(":received"), received.toUTC().toString(Qt::ISODate));
        query.bindValue(QStringLiteral(":replay"),
                        replay.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(replay));
        if (!exec(query))
            return false;
    }
    return true;
}

// In the order of the table, each player's first entry is their best: the
// scan stops as soon as the table has its rows, mostly after a few entries.
std::optional<std::vector<ScoreDatabase::TableRow>> ScoreDatabase::table(protocol::GameMode mode, int limit)
{
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT name, country, points, address, received, id, replay IS NOT NULL"
                                 " FROM entries WHERE mode = :mode ORDER BY points DESC, id"));
    query.bindValue(QStringLiteral(":mode"), protocol::mode_name(mode));
    if (!exec(query))
        return std::nullopt;
    std::vector<TableRow> rows;
    QSet<QString> players;
    while ((limit < 0 || static_cast<int>(rows.size()) < limit) && query.next()) {
        const QString name = query.value(0).toString();
        if (players.contains(name))
            continue;
        players.insert(name);
        rows.push_back({protocol::ScoreEntry{name, query.value(1).toString(), query.value(2).toInt()},
                        query.value(3).toString(), query.value(4).toString(), query.value(5).toLongLong(),
                        query.value(6).toBool()});
    }
    return rows;
}

std::optional<std::map<qint64, QByteArray>> ScoreDatabase::replays(const std::vector<qint64>& ids)
{
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT replay FROM entries WHERE id = :id AND replay IS NOT NULL"));
    std::map<qint64, QByteArray> replays;
    for (const qint64 id : ids) {
        query.bindValue(QStringLiteral(":id"), id);
        if (!exec(query))
            return std::nullopt;
        if (query.next())
            replays[id] = query.value(0).toByteArray();
        query.finish();
    }
    return replays;
}

std::optional<int> ScoreDatabase::remove_player(protocol::GameMode mode, const QString& name)
{
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("DELETE FROM entries WHERE mode = :mode AND name = :name"));
    query.bindValue(QStringLiteral(":mode"), protocol::mode_name(mode));
    query.bindValue(QStringLiteral(":name"), name);
    if (!exec(query))
        return std::nullopt;
    return query.numRowsAffected();
}

bool ScoreDatabase::exec(QSqlQuery& query)
{
    if (query.exec())
        return true;
    note(query.lastError());
    return false;
}

bool ScoreDatabase::exec(const QString& statement)
{
    QSqlQuery query(db_);
    if (query.exec(statement))
        return true;
    note(query.lastError());
    return false;
}

void ScoreDatabase::note(const QSqlError& error)
{
    busy_ = is_busy(error);
    error_ = QStringLiteral("%1: %2").arg(file_, error.text());
}

bool ScoreDatabase::fail(const QString& why)
{
    busy_ = false;
    error_ = why;
    return false;
}

ScoreDatabase::Status ScoreDatabase::failure() const
{
    return busy_ ? Status::Busy : Status::Failed;
}

}  // namespace service
