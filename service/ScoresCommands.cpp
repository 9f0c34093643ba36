/*
 * Carries out the four commands of the orbeline-scores program: taking in a posting mail,
 * rewriting the pages, listing the tables and removing a player. run() has parse() fill and check
 * the Options, and the commands rely on those checks. Changes that also touch the pages go through
 * change_with_pages(), which holds the page folder, stages the pages inside the database
 * transaction and publishes them after the commit. Results go to the output stream, troubles to
 * the error stream, and the exit code tells the caller whether to give up or try again.
 */
#include "ScoresCommands.h"

#include "ExitCodes.h"
#include "HighscorePage.h"
#include "PageFolder.h"
#include "PostingReader.h"
#include "ReplayVerifier.h"
#include "ScoreDatabase.h"
#include "ViewerFiles.h"
#include "protocol/CoreText.h"
#include "protocol/HighscorePageFormat.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QIODevice>
#include <QTextStream>
#include <algorithm>

namespace service {

namespace {

// parse() accepts exactly these names, and run() takes whatever is not one of the first three as
// remove. A command added here needs its own branch in run() too.
const QStringList kCommands{QStringLiteral("ingest"), QStringLiteral("render"), QStringLiteral("list"),
                            QStringLiteral("remove")};
constexpr int kDefaultWaitSeconds = 30;
constexpr qint64 kDrainChunk = qint64{64} * 1024;

// The mail, up to one byte past the largest accepted; the rest of the input
// is read and dropped, so the mail server never writes into a closed pipe.
QByteArray read_mail(QIODevice& input)
{
    QByteArray mail;
    // Each read asks only for what is left up to the limit plus one, so the mail never grows past
    // kMaxMailBytes + 1. That one extra byte keeps a mail that is too long distinct from one of
    // exactly the limit.
    while (mail.size() <= PostingReader::kMaxMailBytes) {
        const QByteArray chunk = input.read(PostingReader::kMaxMailBytes + 1 - mail.size());
        if (chunk.isEmpty())
            break;
        mail += chunk;
    }
    while (!input.read(kDrainChunk).isEmpty()) {}
    return mail;
}

// One line per row: mode, rank, points, name, country, address, the time
// it was received and whether it is verified, parted by tabs; the last
// field came later, so scripts that read the first seven still work.
bool list_lines(ScoreDatabase& database, GameMode mode, QStringList& lines)
{
    // A limit of -1 asks for every row. The rows come best first, so the index plus one is the
    // rank that remove takes.
    const auto rows = database.table(mode, -1);
    if (!rows)
        return false;
    for (std::size_t k = 0; k < rows->size(); ++k) {
        const ScoreDatabase::TableRow& row = (*rows)[k];
        lines << QStringList{core_text::to_qt(mode_name(mode)),
                             QString::number(k + 1),
                             QString::number(row.entry.points),
                             row.entry.name,
                             row.entry.country,
                             row.address,
                             row.received,
                             row.verified ? QStringLiteral("verified") : QStringLiteral("unverified")}
                     .join(QLatin1Char('\t'));
    }
    return true;
}

// Keeps the order of the rows, so that entry k still belongs to link k when the page is rendered.
std::vector<protocol::ScoreEntry> entries_of(const std::vector<ScoreDatabase::TableRow>& rows)
{
    std::vector<protocol::ScoreEntry> entries;
    entries.reserve(rows.size());
    for (const ScoreDatabase::TableRow& row : rows)
        entries.push_back(row.entry);
    return entries;
}

// Rows without a kept replay are skipped, so the result can be shorter than the rows and is
// matched to them by id, not by position.
std::vector<qint64> verified_ids(const std::vector<ScoreDatabase::TableRow>& rows)
{
    std::vector<qint64> ids;
    for (const ScoreDatabase::TableRow& row : rows)
        if (row.verified)
            ids.push_back(row.id);
    return ids;
}

// Every option of the commands, and help and version.
struct CommandOptions {
    const QCommandLineOption database{QStringLiteral("database"),
                                      QStringLiteral("The SQLite file, or postgresql://USER@HOST:PORT/DBNAME."),
                                      QStringLiteral("DATABASE")};
    const QCommandLineOption pages{QStringLiteral("pages"), QStringLiteral("The folder of the pages."),
                                   QStringLiteral("DIR")};
    const QCommandLineOption mode{QStringLiteral("mode"), QStringLiteral("regular or difficult."),
                                  QStringLiteral("MODE")};
    const QCommandLineOption rank{QStringLiteral("rank"), QStringLiteral("A rank of the table, from 1."),
                                  QStringLiteral("N")};
    const QCommandLineOption wait{
        QStringLiteral("wait"),
        QStringLiteral("How long a busy database is waited for (default %1).").arg(kDefaultWaitSeconds),
        QStringLiteral("SECONDS"), QString::number(kDefaultWaitSeconds)};
    const QCommandLineOption require_replay{QStringLiteral("require-replay"),
                                            QStringLiteral("ingest refuses an entry without a replay.")};
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    const QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version.")};

    // Both the parser and the help text take their options from this list, in this order. An
    // option left out of it is unknown to the parser and missing from the help.
    QList<QCommandLineOption> all() const { return {database, pages, mode, rank, wait, require_replay, help, version}; }
};

// "-h, --help" or "--database DATABASE".
QString option_names(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    const QString value = option.valueName();
    return names.join(QStringLiteral(", ")) + (value.isEmpty() ? QString() : QLatin1Char(' ') + value);
}

}  // namespace

ScoresCommands::ScoresCommands(QTextStream& out, QTextStream& err) : out_(out), err_(err)
{}

int ScoresCommands::run(const QStringList& arguments, QIODevice& input)
{
    Options options;
    const QString wrong = parse(arguments, options);
    if (!wrong.isEmpty())
        return usage(wrong);
    // Help and version leave parse() before the other options are checked, so they must be
    // answered before anything reads the command or the database address.
    if (options.answer == Answer::Help)
        return help();
    if (options.answer == Answer::Version) {
        out_ << "orbeline-scores " << ORBELINE_SCORES_VERSION << Qt::endl;
        return exit_code::kDone;
    }
    if (options.command == QLatin1String("ingest"))
        return ingest(options, input);
    if (options.command == QLatin1String("render"))
        return render(options);
    if (options.command == QLatin1String("list"))
        return list(options);
    return remove(options);
}

// The entries go in with the pages staged in one transaction: pages that
// cannot be written leave the mail unrecorded for the mail server to deliver
// again, and the pages go up only once the entries are committed. A replay
// that does not hold refuses the whole mail.
int ScoresCommands::ingest(const Options& options, QIODevice& input)
{
    const PostingReader::Reading reading = PostingReader::read(read_mail(input));
    // Taken once the whole mail has been read. The same instant is the latest a seed may lie and
    // the time recorded with the entries.
    const QDateTime received = QDateTime::currentDateTimeUtc();
    // The verifier runs only on a posting that was read; otherwise the reader's own reason stands.
    // An empty refusal therefore means that there is a posting, which the dereference in the
    // change below relies on.
    const QString refusal = reading.posting
        ? ReplayVerifier().verify(*reading.posting, received, options.require_replay)
        : reading.refusal;
    if (!refusal.isEmpty()) {
        err_ << "orbeline-scores: refused: " << refusal << Qt::endl;
        return exit_code::kRefused;
    }
    return change_with_pages(options,
                             [&](ScoreDatabase& database) { return database.add(*reading.posting, received); });
}

// The change does nothing and succeeds, so the pages are staged from the entries as they are. The
// last argument has the viewer and the replays rewritten too.
int ScoresCommands::render(const Options& options)
{
    return change_with_pages(
        options, [](ScoreDatabase&) { return true; }, true);
}

// Runs the change and brings the pages in line with it. Up to the commit a failure leaves the
// database as it was; after the commit the entries stay and only the pages lag behind. Both cases
// give kTryLater, and a mail delivered again does no harm, since add() leaves out entries that are
// already there.
int ScoresCommands::change_with_pages(const Options& options, const std::function<bool(ScoreDatabase&)>& change,
                                      bool rewrite_replays)
{
    PageFolder pages(options.pages);
    QString trouble;
    // The folder is held before the database is opened, so staging and publishing happen under one
    // hold. Folder and database are each given the full patience, so a run with --wait 30 may take
    // longer than 30 seconds.
    const PageFolder::Hold hold = pages.hold(options.patience, &trouble);
    if (hold != PageFolder::Hold::Held) {
        err_ << "orbeline-scores: " << trouble << Qt::endl;
        return exit_code::kTryLater;
    }
    // The viewer the watch links open is staged first: without it nothing is recorded.
    const std::optional<ViewerFiles> viewer = ViewerFiles::installed(&trouble);
    if (!viewer || !pages.stage_viewer(*viewer, rewrite_replays, &trouble)) {
        err_ << "orbeline-scores: " << trouble << Qt::endl;
        return exit_code::kTryLater;
    }
    ScoreDatabase database(options.database, options.patience);
    ScoreDatabase::Status status = database.open();
    // write() may run this work again while the database is busy, so the change and the staging
    // must bear being repeated. The change comes first because the pages are made from the tables
    // as it leaves them.
    if (status == ScoreDatabase::Status::Done)
        status = database.write(
            [&] { return change(database) && stage_pages(database, pages, rewrite_replays, &trouble); });
    // The staging fills trouble only when the folder is at fault; when it is empty, the reason is
    // the one the database noted.
    if (status != ScoreDatabase::Status::Done)
        return database_trouble(status, trouble.isEmpty() ? database.error() : trouble);
    if (!pages.publish(&trouble)) {
        err_ << "orbeline-scores: recorded, but " << trouble << "; the next delivery or render puts them up"
             << Qt::endl;
        return exit_code::kTryLater;
    }
    // This waits until the new pages are up, because the pages they replace may still link the
    // replays that are now to go.
    if (!pages.remove_unlinked_replays(&trouble)) {
        err_ << "orbeline-scores: recorded, but " << trouble << "; the next delivery or render removes it" << Qt::endl;
        return exit_code::kTryLater;
    }
    return exit_code::kDone;
}

int ScoresCommands::list(const Options& options)
{
    ScoreDatabase database(options.database, options.patience);
    QStringList lines;
    ScoreDatabase::Status status = database.open();
    if (status == ScoreDatabase::Status::Done) {
        status = database.read([&] {
            // A repeated attempt starts from nothing, otherwise the lines of the attempt before it
            // would be listed twice.
            lines.clear();
            // Without --mode both modes are listed, one after the other in the order of
            // kGameModes.
            for (GameMode mode : kGameModes)
                if ((options.mode.isEmpty() || mode_from_name(core_text::from_qt(options.mode)) == mode)
                    && !list_lines(database, mode, lines))
                    return false;
            return true;
        });
    }
    if (status != ScoreDatabase::Status::Done)
        return database_trouble(status, database.error());
    // Printed only after the read has succeeded, so a script never gets half a table followed by
    // an error.
    for (const QString& line : lines)
        out_ << line << '\n';
    out_.flush();
    return exit_code::kDone;
}

// Removes the player at that rank with every entry of theirs in the mode,
// so no lower entry of the same player takes the place.
int ScoresCommands::remove(const Options& options)
{
    // Dereferenced without a test because parse() refuses a remove whose mode has no match.
    const GameMode mode = *mode_from_name(core_text::from_qt(options.mode));
    std::optional<ScoreDatabase::TableRow> removed;
    int removed_entries = 0;
    const auto remove_player = [&](ScoreDatabase& database) {
        // The work may be repeated, so what an earlier attempt found is forgotten first.
        removed.reset();
        // Asking for as many rows as the rank makes the last row the wanted one. With --rank 3,
        // three rows mean the third is removed; two rows mean there is no such rank, and the work
        // succeeds without a change. As parse() asks for a rank of at least 1, back() is never
        // called on an empty table.
        const auto rows = database.table(mode, options.rank);
        if (!rows)
            return false;
        if (static_cast<int>(rows->size()) < options.rank)
            return true;
        removed = rows->back();
        const std::optional<int> count = database.remove_player(mode, removed->entry.name);
        removed_entries = count.value_or(0);
        return count.has_value();
    };
    // Without --pages only the database changes, and the pages keep showing the player until a
    // later command writes them.
    const int status = options.pages.isEmpty() ? change_without_pages(options, remove_player)
                                               : change_with_pages(options, remove_player);
    if (status != exit_code::kDone)
        return status;
    // The transaction went through but found no such rank. This is told as a refusal, since trying
    // again would not help.
    if (!removed) {
        err_ << "orbeline-scores: the " << options.mode << " table has no rank " << options.rank << Qt::endl;
        return exit_code::kRefused;
    }
    out_ << "removed " << options.mode << " rank " << options.rank << ": " << removed->entry.points << " points by "
         << removed->entry.name << " from " << removed->entry.country << " (" << removed_entries << " entries)"
         << Qt::endl;
    return exit_code::kDone;
}

// The plain form of change_with_pages(): one write transaction and no page folder, so nothing
// remains to be done after the commit.
int ScoresCommands::change_without_pages(const Options& options, const std::function<bool(ScoreDatabase&)>& change)
{
    ScoreDatabase database(options.database, options.patience);
    ScoreDatabase::Status status = database.open();
    if (status == ScoreDatabase::Status::Done)
        status = database.write([&] { return change(database); });
    if (status != ScoreDatabase::Status::Done)
        return database_trouble(status, database.error());
    return exit_code::kDone;
}

// Gives back what is wrong with the command line, or an empty string when the options can be used.
// The first fault found ends the checks, so the options may be only partly filled when a text
// comes back.
QString ScoresCommands::parse(const QStringList& arguments, Options& options)
{
    QCommandLineParser parser;
    const CommandOptions known;
    parser.addOptions(known.all());
    parser.addPositionalArgument(QStringLiteral("command"), kCommands.join(QStringLiteral(", ")));
    if (!parser.parse(arguments))
        return parser.errorText();
    // Help and the version are answered whatever else the line holds.
    if (parser.isSet(known.help) || parser.isSet(known.version)) {
        options.answer = parser.isSet(known.help) ? Answer::Help : Answer::Version;
        return {};
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1 || !kCommands.contains(positional.front()))
        return QStringLiteral("one command is needed: ") + kCommands.join(QStringLiteral(", "));
    options.command = positional.front();
    options.pages = parser.value(known.pages);
    options.mode = parser.value(known.mode);
    options.require_replay = parser.isSet(known.require_replay);
    if (options.require_replay && options.command != QLatin1String("ingest"))
        return QStringLiteral("--require-replay is an option of ingest");
    bool number = false;
    // The option carries its default as text, so a line without --wait passes here with 30. Zero
    // is allowed; a negative or unreadable number is not.
    const int seconds = parser.value(known.wait).toInt(&number);
    if (!number || seconds < 0)
        return QStringLiteral("--wait takes a number of seconds");
    options.patience = std::chrono::seconds(seconds);
    const bool with_pages = options.command == QLatin1String("ingest") || options.command == QLatin1String("render");
    QString wrong_address;
    const std::optional<DatabaseAddress> address = DatabaseAddress::parse(parser.value(known.database), &wrong_address);
    if (!address)
        return wrong_address;
    options.database = *address;
    if (with_pages && options.pages.isEmpty())
        return QStringLiteral("--pages DIR is needed");
    const bool removing = options.command == QLatin1String("remove");
    // remove cannot do without a mode. For the other commands an empty mode passes, which list
    // takes as both, but a mode that is given must be a known one.
    if ((removing || !options.mode.isEmpty()) && !mode_from_name(core_text::from_qt(options.mode)))
        return QStringLiteral("--mode is regular or difficult");
    // Without --rank the conversion fails and leaves 0, which matters to remove alone; the other
    // commands do not read the rank.
    options.rank = parser.value(known.rank).toInt(&number);
    if (removing && (!number || options.rank < 1))
        return QStringLiteral("--rank takes a rank from 1");
    return {};
}

// Runs inside the write transaction, where false undoes the change as well. The first page that
// fails ends it, with a reason in why if the folder failed and none if the database did.
bool ScoresCommands::stage_pages(ScoreDatabase& database, PageFolder& pages, bool rewrite_replays, QString* why)
{
    for (GameMode mode : kGameModes)
        if (!stage_page(database, mode, pages, rewrite_replays, why))
            return false;
    return true;
}

// Only the replays of the rows shown are read from the database; a row
// links its replay once the file is staged.
bool ScoresCommands::stage_page(ScoreDatabase& database, GameMode mode, PageFolder& pages, bool rewrite_replays,
                                QString* why)
{
    // The page shows at most kRows players, so a recorded entry below them changes nothing on it.
    const auto rows = database.table(mode, protocol::page::kRows);
    if (!rows)
        return false;
    const auto replays = database.replays(verified_ids(*rows));
    if (!replays)
        return false;
    std::vector<QString> links;
    for (const ScoreDatabase::TableRow& row : *rows) {
        const auto replay = replays->find(row.id);
        // Every row gets a link, empty when no replay came back for its id, so that links and rows
        // stay the same length and match by position.
        links.push_back(replay == replays->end() ? QString() : protocol::page::replay_link(mode, row.id));
        if (!links.back().isEmpty() && !pages.stage_replay(links.back(), replay->second, rewrite_replays, why))
            return false;
    }
    // Staged after its replays, so a replay that cannot be written leaves no new page that links
    // it.
    return pages.stage(mode, HighscorePage::render(mode, entries_of(*rows), links), why);
}

// Busy and failed both end in kTryLater; only the text tells them apart.
int ScoresCommands::database_trouble(ScoreDatabase::Status status, const QString& why)
{
    const bool busy = status == ScoreDatabase::Status::Busy;
    err_ << "orbeline-scores: " << (busy ? "the database is busy: " : "") << why << Qt::endl;
    return exit_code::kTryLater;
}

// A wrong command line gets the synopsis on the error stream and kUsage, whereas help() writes it
// to the output and counts as done.
int ScoresCommands::usage(const QString& why)
{
    err_ << "orbeline-scores: " << why << Qt::endl;
    synopsis(err_);
    return exit_code::kUsage;
}

int ScoresCommands::help()
{
    synopsis(out_);
    out_ << Qt::endl << "Options:" << Qt::endl;
    const QList<QCommandLineOption> options = CommandOptions().all();
    // A first pass finds the longest option text, and the second pads to it plus two. The longest
    // is "--database DATABASE" with 19 characters, so "-h, --help" with 10 is filled up to 21 and
    // all descriptions start in one column.
    qsizetype width = 0;
    for (const QCommandLineOption& option : options)
        width = std::max(width, option_names(option).size());
    for (const QCommandLineOption& option : options)
        out_ << "  " << option_names(option).leftJustified(width + 2) << option.description() << Qt::endl;
    return exit_code::kDone;
}

// Written out by hand, unlike the list of options in help(), so a new command or option has to be
// added here as well. Only the default wait follows its constant.
void ScoresCommands::synopsis(QTextStream& stream)
{
    stream << "usage: orbeline-scores ingest --database DATABASE --pages DIR [--require-replay]" << Qt::endl
           << "       orbeline-scores render --database DATABASE --pages DIR" << Qt::endl
           << "       orbeline-scores list --database DATABASE [--mode regular|difficult]" << Qt::endl
           << "       orbeline-scores remove --database DATABASE --mode regular|difficult --rank N [--pages DIR]"
           << Qt::endl
           << "       any of them with --wait SECONDS (default " << kDefaultWaitSeconds << ")" << Qt::endl
           << "       orbeline-scores --help | --version" << Qt::endl
           << "DATABASE: an SQLite file, or postgresql://[USER@][HOST][:PORT]/DBNAME[?host=SOCKETDIR]" << Qt::endl
           << "(the password in ~/.pgpass or PGPASSWORD)" << Qt::endl;
}

}  // namespace service
