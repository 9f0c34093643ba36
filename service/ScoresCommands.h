#pragma once

#include "ScoreDatabase.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

class QIODevice;
class QTextStream;

namespace service {

class PageFolder;

// The commands of orbeline-scores, DATABASE an SQLite file or a
// postgresql:// address (DatabaseAddress.h):
//   ingest --database DATABASE --pages DIR [--require-replay]
//                                          records the posting mail on the input
//                                          once its replays hold
//   render --database DATABASE --pages DIR writes both pages
//   list --database DATABASE [--mode M]    prints the tables with the addresses
//   remove --database DATABASE --mode M --rank N [--pages DIR]
// --wait SECONDS says how long a busy database is waited for; --help and
// --version print on `out` and return 0. Each command returns its exit code
// (ExitCodes.h); messages go to `err`, one line each.
class ScoresCommands {
public:
    ScoresCommands(QTextStream& out, QTextStream& err);

    // arguments[0] is the program.
    int run(const QStringList& arguments, QIODevice& input);

private:
    // What the command line asks for besides a command.
    enum class Answer { Command, Help, Version };

    struct Options {
        Answer answer = Answer::Command;
        QString command;
        DatabaseAddress database;
        QString pages;
        QString mode;
        int rank = 0;
        bool require_replay = false;
        std::chrono::milliseconds patience{0};
    };

    int ingest(const Options& options, QIODevice& input);
    int render(const Options& options);
    int list(const Options& options);
    int remove(const Options& options);

    // What is wrong with the arguments; empty when they are right.
    static QString parse(const QStringList& arguments, Options& options);
    // Makes the change in one transaction with the pages it leads to and
    // their replay files staged, and puts them up once it is committed,
    // after the viewer's files. rewrite_replays writes every replay file and
    // viewer file anew, not only those missing or different.
    int change_with_pages(const Options& options, const std::function<bool(ScoreDatabase&)>& change,
                          bool rewrite_replays = false);
    int change_without_pages(const Options& options, const std::function<bool(ScoreDatabase&)>& change);
    static bool stage_pages(ScoreDatabase& database, PageFolder& pages, bool rewrite_replays, QString* why);
    static bool stage_page(ScoreDatabase& database, GameMode mode, PageFolder& pages, bool rewrite_replays,
                           QString* why);
    int database_trouble(ScoreDatabase::Status status, const QString& why);
    int usage(const QString& why);
    // The synopsis and every option, on `out`.
    int help();
    static void synopsis(QTextStream& stream);

    QTextStream& out_;
    QTextStream& err_;
};

}  // namespace service
