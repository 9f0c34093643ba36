#pragma once

#include "DatabaseAddress.h"
#include "PostgresServer.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

enum class Backend { Sqlite, Postgresql };

inline std::string backend_name(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgresql";
}

// A fresh folder for the pages, and a fresh database on the backend the test
// runs against: an SQLite file in the folder, or a database of its own on
// the tests' PostgreSQL server. Both are gone after the test.
class ScratchFolder : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_TRUE(QDir(scratch.path()).mkdir("pages"));
        if (!on_postgresql())
            return;
        PostgresServer& server = PostgresServer::shared();
        if (!server.missing().isEmpty())
            GTEST_SKIP() << server.missing().toStdString();
        database_name = server.new_database();
        ASSERT_FALSE(database_name.isEmpty()) << "no database could be made on the tests' server";
    }

    bool on_postgresql() const { return GetParam() == Backend::Postgresql; }

    // What --database says.
    QString database_argument() const
    {
        return on_postgresql() ? PostgresServer::shared().address(database_name) : database_file();
    }
    service::DatabaseAddress database_address() const
    {
        QString wrong;
        return service::DatabaseAddress::parse(database_argument(), &wrong).value();
    }

    QString database_file() const { return scratch.filePath("scores.db"); }
    QString pages_folder() const { return scratch.filePath("pages"); }
    QString page_file(const char* name) const { return scratch.filePath(QString("pages/") + name); }

    // Nothing was ever recorded: no file, or no table on the server.
    bool database_untouched() const
    {
        if (!on_postgresql())
            return !QFile::exists(database_file());
        return sql("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()")
            == QStringList{"0"};
    }

    // Starts the database again empty.
    void clear_database()
    {
        if (!on_postgresql()) {
            QFile::remove(database_file());
            return;
        }
        sql("DROP SCHEMA public CASCADE");
        sql("CREATE SCHEMA public");
    }

    // Runs SQL on the database over a connection of the test's own; the
    // first column of each row, as text.
    QStringList sql(const QString& statement) const
    {
        QStringList values;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(on_postgresql() ? "QPSQL" : "QSQLITE", "test-sql");
            connect(db);
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
            while (query.next())
                values << query.value(0).toString();
        }
        QSqlDatabase::removeDatabase("test-sql");
        return values;
    }

    // Points a connection of the test at the database.
    void connect(QSqlDatabase& db) const
    {
        if (!on_postgresql()) {
            db.setDatabaseName(database_file());
            return;
        }
        db.setHostName(PostgresServer::shared().socket_folder());
        db.setPort(PostgresServer::shared().port());
        db.setUserName("orbeline");
        db.setDatabaseName(database_name);
    }

    QTemporaryDir scratch;
    QString database_name;
};

inline const auto kBothBackends = ::testing::Values(Backend::Sqlite, Backend::Postgresql);
