/*
 * Ties replay files in one folder to the entries of the two highscore tables. load pairs the lines
 * of an index with the entries and drops files that cannot be used; when the index itself is in
 * trouble, it searches the folder for matching games. After that, insert and exchange follow the
 * tables in memory, and add_changes hands the resulting file changes to a save journal. A game's
 * content is checked when replay_for asks for it. A replay found unusable goes through refuse,
 * which empties its place in by_mode_ and leaves a message for take_problems.
 */
#include "scores/HallOfFameReplays.h"

#include "engine/ReplayFile.h"
#include "platform/RegularFile.h"
#include "platform/SaveJournal.h"
#include "protocol/CoreText.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <tuple>

namespace {
constexpr QByteArrayView kIndexHeader = "orbeline-hall-of-fame-replays 1";
constexpr QByteArrayView kIndexWord = "orbeline-hall-of-fame-replays ";
// Mode, rank, score, percent-encoded name and file name.
constexpr int kIndexFields = 5;
constexpr int kLongestScore = 10;

QString tr(const char* text)
{
    return QCoreApplication::translate("HallOfFameReplays", text);
}

// Only names this program makes: the index cannot point anywhere else, and
// nothing else in the folder is ever removed.
bool is_replay_file_name(const QString& name)
{
    // \A and \z hold the pattern to the whole name, so neither a path before it nor a newline
    // after it can match.
    static const QRegularExpression kPattern(
        QStringLiteral("\\A[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.replay\\z"));
    return kPattern.match(name).hasMatch();
}

QString new_file_name()
{
    // Without braces the identifier has the lower-case form that is_replay_file_name asks for.
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".replay");
}

std::optional<int> number(const QByteArray& text, int longest)
{
    if (text.isEmpty() || text.size() > longest || (text.size() > 1 && text.front() == '0')
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    // Ten digits may exceed an int: 9999999999 passes the length test and fails here.
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}
}  // namespace

// One line of the index as read. Its rank serves to order lines; the entry it belongs to is found
// by mode, score and name.
struct HallOfFameReplays::IndexLine {
    GameMode mode;
    int rank;
    local_table::Entry entry;
    QString file;

    static std::optional<IndexLine> parse(const QByteArray& line)
    {
        // index_text percent-encodes names, so a space in a name arrives as %20 and does not add a
        // field.
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != kIndexFields)
            return std::nullopt;
        const std::optional<GameMode> mode = mode_from_name(core_text::view_of(fields[0]));
        // One digit at most, and 0 is refused below.
        const std::optional<int> rank = number(fields[1], 1);
        const std::optional<int> score = number(fields[2], kLongestScore);
        const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[3]));
        const QString file = QString::fromLatin1(fields[4]);
        if (!mode || !rank || *rank < 1 || !score || name.isEmpty() || !is_replay_file_name(file))
            return std::nullopt;
        return IndexLine{*mode, *rank, local_table::Entry{*score, name}, file};
    }
};

HallOfFameReplays::HallOfFameReplays(GameMode selected, ReplayCheck check)
    : check_(std::move(check)), selected_(selected)
{}

int HallOfFameReplays::index_of(GameMode mode)
{
    // Places in by_mode_ go by the mode itself, not by which mode is selected, so exchange need
    // not move them.
    return mode == GameMode::Regular ? 0 : 1;
}

const local_table::Table& HallOfFameReplays::table_of(const local_table::Tables& tables, GameMode mode) const
{
    return mode == selected_ ? tables.selected : tables.other;
}

std::optional<QString> HallOfFameReplays::file_of(const QString& folder, const QString& name)
{
    // A name with a folder in it, or of any other file, gets no path.
    if (name != kIndexName && !is_replay_file_name(name))
        return std::nullopt;
    return QDir(folder).filePath(name);
}

HallOfFameReplays HallOfFameReplays::load(const QString& folder, const local_table::Tables& tables, GameMode selected,
                                          ReplayCheck check)
{
    HallOfFameReplays replays(selected, std::move(check));
    replays.folder_ = folder;
    const QString index_path = QDir(folder).filePath(kIndexName);
    const platform::RegularFileRead index = platform::read_regular_file(index_path, kMaxIndexBytes);
    QString index_problem = index.problem;
    std::vector<IndexLine> lines;
    if (index.bytes) {
        const QList<QByteArray> texts = index.bytes->split('\n');
        // With a wrong header no line is taken, and the search by game below has to find the
        // replays.
        if (texts.value(0) != kIndexHeader) {
            index_problem = texts.value(0).startsWith(kIndexWord) ? tr("is of a version this program does not know")
                                                                  : tr("is not an index of replays");
        } else {
            for (qsizetype n = 1; n < texts.size(); ++n) {
                // A bad line does not end the reading: the sound lines after it still count, and
                // the first bad one is reported.
                if (const std::optional<IndexLine> line = IndexLine::parse(texts[n]))
                    lines.push_back(*line);
                else if (!(n == texts.size() - 1 && texts[n].isEmpty()) && index_problem.isEmpty())
                    index_problem = tr("is damaged in line %1").arg(n + 1);
            }
        }
    }
    // An index that exists is written again at the next save even if no replay is left, so that no
    // old lines stay in it.
    replays.index_wanted_ = !index.missing;
    // The order matters: places that the file check empties are open again for look_for_games.
    replays.take_lines(lines, tables);
    replays.check_files_are_sound();
    const bool files_without_index = index.missing && !QDir(folder).entryList({QStringLiteral("*.replay")}).isEmpty();
    // A missing index is no trouble while the folder holds no replays, as before the first one is
    // kept. Replays without an index are worth a search.
    if (index_problem.isEmpty() || (index.missing && !files_without_index))
        return replays;
    replays.problems_ << tr("The index of the highscores' replays, %1, %2: each entry is given the replay of its "
                            "game where that can be told.")
                             .arg(QDir::toNativeSeparators(index_path), index_problem);
    replays.index_wanted_ = true;
    // This reads the replay files not yet given to an entry, a cost spent only when the index had
    // a problem.
    replays.look_for_games(tables);
    return replays;
}

// Lines go to the entries of their mode, score and name in the order of
// their ranks; a file named twice goes to neither.
void HallOfFameReplays::take_lines(const std::vector<IndexLine>& lines, const local_table::Tables& tables)
{
    // Counted over all lines, also those that fit no entry.
    QMap<QString, int> uses;
    for (const IndexLine& line : lines)
        ++uses[line.file];
    using Key = std::tuple<int, int, QString>;
    QMap<Key, std::vector<const IndexLine*>> waiting;
    std::vector<const IndexLine*> by_rank;
    by_rank.reserve(lines.size());
    for (const IndexLine& line : lines)
        by_rank.push_back(&line);
    // Stable, so lines of equal rank keep their order in the index.
    std::stable_sort(by_rank.begin(), by_rank.end(),
                     [](const IndexLine* a, const IndexLine* b) { return a->rank < b->rank; });
    for (const IndexLine* line : by_rank)
        waiting[Key{index_of(line->mode), line->entry.score, line->entry.name}].push_back(line);
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (it.value() > 1)
            problems_ << tr("The replay %1 is listed for %2 entries of the highscores, and is kept for none of them.")
                             .arg(QDir::toNativeSeparators(QDir(folder_).filePath(it.key())))
                             .arg(it.value());
    for (const GameMode mode : kGameModes) {
        const local_table::Table& table = table_of(tables, mode);
        for (int k = 0; k < local_table::kEntries; ++k) {
            // If two entries share name and score and their lines have ranks 2 and 5, the upper
            // entry gets the line of rank 2 and the lower that of rank 5, even if both have moved
            // since.
            std::vector<const IndexLine*>& candidates = waiting[Key{index_of(mode), table[k].score, table[k].name}];
            if (candidates.empty())
                continue;
            const IndexLine* line = candidates.front();
            // The line is used up even when its file is named twice; otherwise the next equal
            // entry would get a line that belongs to the one above.
            candidates.erase(candidates.begin());
            if (uses.value(line->file) == 1)
                by_mode_[index_of(mode)][k] = Kept{table[k].score, table[k].name, line->file, {}, {}};
        }
    }
}

// Cheap enough for every start: no file is read.
void HallOfFameReplays::check_files_are_sound()
{
    for (Ranks& ranks : by_mode_)
        for (std::optional<Kept>& kept : ranks)
            if (kept)
                if (const QString problem
                    = platform::regular_file_problem(QDir(folder_).filePath(kept->file), replay_file::kMaxBytes);
                    !problem.isEmpty())
                    refuse(kept, tr("the file %1").arg(problem));
}

// Each entry without a replay gets the one file of the folder, not given to
// another entry, whose game has the entry's mode and points.
void HallOfFameReplays::look_for_games(const local_table::Tables& tables)
{
    QSet<QString> given;
    for (const Ranks& ranks : by_mode_)
        for (const std::optional<Kept>& kept : ranks)
            if (kept)
                given.insert(kept->file);
    using Game = std::pair<int, int>;  // mode, points
    QMap<Game, QStringList> files;
    for (const QString& name : QDir(folder_).entryList({QStringLiteral("*.replay")}, QDir::Files | QDir::System)) {
        if (!is_replay_file_name(name) || given.contains(name))
            continue;
        const platform::RegularFileRead read
            = platform::read_regular_file(QDir(folder_).filePath(name), replay_file::kMaxBytes);
        const replay_file::ReadResult replay = replay_file::read(core_text::view_of(read.bytes.value_or("")));
        // The player's name takes no part in the match, so points alone must tell the games of a
        // mode apart.
        if (replay.record)
            files[Game{index_of(replay.record->mode), replay.record->score}] << name;
    }
    // Entries still without a replay, counted by mode and points before any is given one.
    QMap<Game, int> entries;
    for (const GameMode mode : kGameModes)
        for (int k = 0; k < local_table::kEntries; ++k)
            if (!by_mode_[index_of(mode)][k])
                ++entries[Game{index_of(mode), table_of(tables, mode)[k].score}];
    for (const GameMode mode : kGameModes) {
        for (int k = 0; k < local_table::kEntries; ++k) {
            const local_table::Entry& entry = table_of(tables, mode)[k];
            const Game game{index_of(mode), entry.score};
            // One entry and one file, or nothing: with two entries of 300 points and a single game
            // of 300, neither gets it, since nothing tells whose it was. This also keeps a file
            // from being given twice.
            if (!by_mode_[index_of(mode)][k] && entries.value(game) == 1 && files.value(game).size() == 1)
                by_mode_[index_of(mode)][k] = Kept{entry.score, entry.name, files.value(game).front(), {}, {}};
        }
    }
}

// Makes room in the selected mode's ranks for a new entry, in step with the table. The replay gets
// its file name at once, but its bytes stay in memory until add_changes hands them to the journal.
void HallOfFameReplays::insert(int rank, const local_table::Entry& entry, std::optional<QByteArray> replay)
{
    if (rank < 1 || rank > local_table::kEntries)
        return;
    Ranks& ranks = by_mode_[index_of(selected_)];
    // The last rank drops out of the table; its file is noted here because the move below
    // overwrites the place.
    if (ranks.back())
        left_tables_ << ranks.back()->file;
    // For rank 3, the places from index 2 on move down by one. For the last rank the range is
    // empty and nothing moves.
    std::move_backward(ranks.begin() + (rank - 1), ranks.end() - 1, ranks.end());
    // A moved-from optional still holds a value, so without this an entry that comes without a
    // replay would seem to have one.
    ranks[rank - 1].reset();
    if (replay)
        ranks[rank - 1] = Kept{entry.score, entry.name, new_file_name(), std::move(replay), {}};
}

void HallOfFameReplays::exchange()
{
    selected_ = selected_ == GameMode::Regular ? GameMode::Difficult : GameMode::Regular;
}

bool HallOfFameReplays::has_replay(GameMode mode, int rank) const
{
    // The range is tested first, as rank - 1 is used as an index.
    return rank >= 1 && rank <= local_table::kEntries && by_mode_[index_of(mode)][rank - 1].has_value();
}

platform::RegularFileRead HallOfFameReplays::bytes_of(const Kept& kept) const
{
    // A replay not yet saved has no file to read.
    if (kept.unsaved)
        return platform::RegularFileRead{kept.unsaved, false, {}};
    return platform::read_regular_file(QDir(folder_).filePath(kept.file), replay_file::kMaxBytes);
}

// Reads the replay anew at each call and compares it with its entry, the costly check of the moves
// coming last. The first failure refuses the replay, so later calls find the place empty.
std::optional<HallOfFameReplays::KeptReplay> HallOfFameReplays::replay_for(GameMode mode, int rank)
{
    if (!has_replay(mode, rank))
        return std::nullopt;
    std::optional<Kept>& kept = by_mode_[index_of(mode)][rank - 1];
    const platform::RegularFileRead file = bytes_of(*kept);
    if (!file.bytes)
        return refuse(kept, tr("the file %1").arg(file.problem));
    const std::optional<QByteArray>& bytes = file.bytes;
    const replay_file::ReadResult read = replay_file::read(core_text::view_of(*bytes));
    if (!read.record)
        return refuse(kept, core_text::to_qt(read.problem));
    const GameRecord& record = *read.record;
    if (record.mode != mode)
        return refuse(kept, tr("it is a game of the %1 mode").arg(core_text::to_qt(mode_name(record.mode))));
    // A sound file may still hold another game than the entry's, for example when files were
    // exchanged in the folder.
    if (record.score != kept->score)
        return refuse(kept, tr("it is a game of %1 points").arg(record.score));
    const quint32 check_value = replay_file::check_value(core_text::view_of(*bytes));
    // The check value of the bytes that last passed is remembered, so the moves are checked again
    // only if the file has changed since. Records that are not moves alone skip this check.
    if (record.moves_alone() && kept->checked != check_value) {
        // Without a check function the moves count as passed.
        if (const QString problem = check_ ? check_(record) : QString(); !problem.isEmpty())
            return refuse(kept, tr("its moves do not give the game it names: %1").arg(problem));
        kept->checked = check_value;
    }
    return KeptReplay{*bytes, record.moves_alone(), record.has_taken_back_moves()};
}

// Expects a place that is filled. It returns nothing in every case, so that replay_for can report
// and leave in one statement. The file stays in the folder, as it is not added to left_tables_.
std::optional<HallOfFameReplays::KeptReplay> HallOfFameReplays::refuse(std::optional<Kept>& kept,
                                                                       const QString& problem)
{
    problems_ << tr("The replay %1 of %2 (%3 points) is not shown: %4.")
                     .arg(QDir::toNativeSeparators(QDir(folder_).filePath(kept->file)), kept->name)
                     .arg(kept->score)
                     .arg(problem);
    // Comes after the message, which still needs the file, name and score.
    kept.reset();
    return std::nullopt;
}

QStringList HallOfFameReplays::take_problems()
{
    QStringList problems;
    // The swap empties problems_, so each message is handed out once.
    std::swap(problems, problems_);
    return problems;
}

QByteArray HallOfFameReplays::index_text() const
{
    QByteArray text = kIndexHeader.toByteArray() + '\n';
    for (const GameMode mode : kGameModes) {
        const Ranks& ranks = by_mode_[index_of(mode)];
        for (int k = 0; k < local_table::kEntries; ++k) {
            // Entries without a replay get no line, so the ranks in the index may have gaps.
            if (!ranks[k])
                continue;
            // Must match IndexLine::parse field by field; k counts from 0, the rank from 1.
            text += core_text::bytes_of(mode_name(mode)) + ' ' + QByteArray::number(k + 1) + ' '
                + QByteArray::number(ranks[k]->score) + ' ' + ranks[k]->name.toUtf8().toPercentEncoding() + ' '
                + ranks[k]->file.toLatin1() + '\n';
        }
    }
    return text;
}

// Steps go into the journal in the order new files, index, removals: the index follows the files
// it names, and files are removed after the index that no longer lists them.
void HallOfFameReplays::add_changes(platform::SaveJournal& journal, const QString& prefix) const
{
    bool any = false;
    for (const Ranks& ranks : by_mode_) {
        for (const std::optional<Kept>& kept : ranks) {
            if (!kept)
                continue;
            any = true;
            // Replays already in the folder keep their files and need no step.
            if (kept->unsaved)
                journal.create(prefix + kept->file, *kept->unsaved);
        }
    }
    // Without replays, removals or an earlier index, nothing is written. If the last replay has
    // just left the table, the index is still replaced, by its header alone.
    if (any || !left_tables_.isEmpty() || index_wanted_)
        journal.replace(prefix + kIndexName, index_text());
    for (const QString& file : left_tables_)
        journal.remove(prefix + file);
}
