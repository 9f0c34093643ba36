#pragma once

#include "DatabaseAddress.h"
#include "Posting.h"
#include "engine/GameMode.h"
#include "protocol/ScoreEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QSqlError;
class QSqlQuery;

namespace service {

// Every entry ever recorded, of both modes, in one SQLite file in WAL mode
// or in one PostgreSQL database, with the version of its layout in the table
// schema_version. Several processes, on one host or on several, may use it
// at once: a write waits for the others, and only a database still busy
// after `patience` counts as busy.
class ScoreDatabase {
public:
    static constexpr int kSchemaVersion = 3;

    enum class Status { Done, Busy, Failed };

    // A line of a mode's table: a player's best entry.
    struct TableRow {
        protocol::ScoreEntry entry;
        QString address;
        QString received;       // UTC, ISO 8601
        qint64 id = 0;          // the entry's number, which names its replay
        bool verified = false;  // its replay was checked and is kept
    };

    ScoreDatabase(DatabaseAddress address, std::chrono::milliseconds patience);
    ~ScoreDatabase();
    ScoreDatabase(const ScoreDatabase&) = delete;
    ScoreDatabase& operator=(const ScoreDatabase&) = delete;

    // Opens the file or connects to the server, creating the tables with the
    // current layout when there are none, and puts an SQLite file in WAL
    // mode. A database of a newer layout, or not of this program, is left as
    // it is. A server that cannot be reached fails.
    Status open();
    // What went wrong last.
    QString error() const { return error_; }

    // Runs `work` in a write transaction, which only one process holds at a
    // time, and commits its changes when it returns true. While the database
    // is busy, it tries again until its patience is spent.
    Status write(const std::function<bool()>& work);
    // Runs `work` on one consistent view of the file.
    Status read(const std::function<bool()>& work);

    // Within write(): adds the posting's entries that are not there yet (the
    // same mode, name, points and country), each with its replay when it has
    // one. An entry already there without a replay gains the one posted now;
    // a replay already kept is never replaced, so a link keeps its game.
    bool add(const Posting& posting, const QDateTime& received);
    // Within read() or write(): the mode's table, each player's best entry
    // only (names compared letter case and all), best first; of equal
    // points, the one recorded first comes first. limit < 0: every row.
    std::optional<std::vector<TableRow>> table(GameMode mode, int limit);
    // Within read() or write(): the kept replays of those entries, by id;
    // unverified and unknown ids are left out.
    std::optional<std::map<qint64, QByteArray>> replays(const std::vector<qint64>& ids);
    // Within write(): removes every entry of the player in that mode; how many, or nothing on failure.
    std::optional<int> remove_player(GameMode mode, const QString& name);

private:
    std::optional<std::vector<TableRow>> table_of_first(GameMode mode, int limit, qint64 scanned, bool* whole);
    Status with_retries(const std::function<Status()>& attempt);
    Status transaction(const QStringList& begin, const std::function<bool()>& work);
    bool connect();
    Status use_wal();
    bool postgresql() const { return address_.kind() == DatabaseAddress::Kind::Postgresql; }
    bool prepare_layout();
    bool upgrade_layout(int from);
    std::optional<int> layout_version();
    bool prepare(QSqlQuery& query, const QString& statement);
    bool exec(QSqlQuery& query);
    bool exec(const QString& statement);
    void note(const QSqlError& error);
    bool fail(const QString& why);
    Status failure() const;

    DatabaseAddress address_;
    QString shown_;
    QString connection_;
    std::chrono::milliseconds patience_;
    QSqlDatabase db_;
    QString error_;
    bool busy_ = false;
};

}  // namespace service
