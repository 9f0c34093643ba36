#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <atomic>

// The PostgreSQL server of the tests (postgres_server.py): the one CTest
// started for every test (ORBELINE_TEST_POSTGRES_STATE), or else one this
// process starts at its first need, which its watchdog stops once the
// process has ended. The tests' server does not sync its commits to disk;
// the benchmarks' durable one does, as a keeper's server does.
class PostgresServer {
public:
    static PostgresServer& shared()
    {
        static PostgresServer server(false);
        return server;
    }
    static PostgresServer& durable()
    {
        static PostgresServer server(true);
        return server;
    }

    // Why there is no server; empty when there is one.
    const QString& missing() const { return missing_; }
    const QString& socket_folder() const { return folder_; }
    int port() const { return port_; }

    // A database of its own for a test; empty when it could not be made.
    QString new_database()
    {
        static std::atomic<int> made{0};
        const QString name = QString("scores_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        return run_as_superuser("CREATE DATABASE " + name) ? name : QString();
    }

    // Over the socket, as the superuser the socket trusts.
    QString address(const QString& database) const
    {
        return QString("postgresql://orbeline@/%1?host=%2&port=%3").arg(database, folder_).arg(port_);
    }

    bool run_as_superuser(const QString& statement, const QString& database = "postgres") const
    {
        bool done = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "test-superuser");
            db.setHostName(folder_);
            db.setPort(port_);
            db.setUserName("orbeline");
            db.setDatabaseName(database);
            done = db.open() && QSqlQuery(db).exec(statement);
        }
        QSqlDatabase::removeDatabase("test-superuser");
        return done;
    }

    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

private:
    explicit PostgresServer(bool durable)
    {
        QString state = durable ? QString() : qEnvironmentVariable("ORBELINE_TEST_POSTGRES_STATE");
        if (state.isEmpty()) {
            state = own_state_.filePath("postgres.state");
            QStringList arguments{"start", "--state", state, "--watch",
                                  QString::number(QCoreApplication::applicationPid())};
            if (durable)
                arguments << "--durable";
            QProcess starting;
            starting.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            starting.start(ORBELINE_POSTGRES_SERVER_SCRIPT, arguments);
            if (!starting.waitForFinished(60000) || starting.exitCode() != 0) {
                missing_ = "the PostgreSQL server of the tests did not start";
                return;
            }
        }
        QFile file(state);
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
        if (text.startsWith("skip: ") || text.isEmpty()) {
            missing_ = text.isEmpty() ? "the PostgreSQL server of the tests left no state" : text.mid(6);
            return;
        }
        folder_ = text.section(' ', 0, 0);
        port_ = text.section(' ', 1, 1).toInt();
        if (!QSqlDatabase::isDriverAvailable("QPSQL"))
            missing_ = "the PostgreSQL tests need Qt's PostgreSQL driver (libqt6sql6-psql)";
    }

    QTemporaryDir own_state_;
    QString missing_;
    QString folder_;
    int port_ = 0;
};
