#pragma once

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

// A fresh folder for a database and its pages, gone after the test.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_TRUE(QDir(scratch.path()).mkdir("pages"));
    }

    QString database_file() const { return scratch.filePath("scores.db"); }
    QString pages_folder() const { return scratch.filePath("pages"); }
    QString page_file(const char* name) const { return scratch.filePath(QString("pages/") + name); }

    // Runs SQL on the file over a connection of the test's own; the first
    // column of each row, as text.
    QStringList sql(const QString& statement) const
    {
        QStringList values;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test-sql");
            db.setDatabaseName(database_file());
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
            while (query.next())
                values << query.value(0).toString();
        }
        QSqlDatabase::removeDatabase("test-sql");
        return values;
    }

    QTemporaryDir scratch;
};
