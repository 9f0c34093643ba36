/*
 * Holds replay bytes beside the hall-of-fame entries and mirrors them in a folder. load fills the
 * slots from the index, taking a line only when it agrees with the given tables. After that,
 * insert and exchange must be called in step with the same calls on local_table::Tables, or
 * replays end up beside the wrong entries. save writes the replay files first, then the index that
 * names them, and removes unlisted files last, so the index is not replaced before the files it
 * names are written.
 */
#include "scores/HallOfFameReplays.h"

#include "platform/FileReplacement.h"
#include "protocol/ReplayFile.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <algorithm>

namespace {
constexpr QLatin1String kIndexHeader("orbeline-hall-of-fame-replays 1");
constexpr qsizetype kMaxIndexBytes = qsizetype{64} * 1024;
constexpr int kIndexFields = 5;
constexpr int kLongestScore = 10;

// Only names this program makes: the index cannot point anywhere else, and
// nothing else in the folder is ever removed.
const QRegularExpression& replay_file_name()
{
    static const QRegularExpression kPattern(
        QStringLiteral("\\A[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.replay\\z"));
    return kPattern;
}

QString new_file_name()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".replay");
}

// The file's bytes, up to `limit` and one more; nothing when it cannot be read.
std::optional<QByteArray> file_bytes(const QString& path, qsizetype limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The one extra byte lets a caller tell a file of exactly `limit` bytes from a longer one
    // without reading the rest.
    return file.read(limit + 1);
}

// Parsing serves only as a check here: the record is dropped and the file's own bytes are
// returned.
std::optional<QByteArray> readable_replay(const QString& path)
{
    std::optional<QByteArray> bytes = file_bytes(path, protocol::replay_file::kMaxBytes);
    if (!bytes || !protocol::replay_file::read(*bytes).record)
        return std::nullopt;
    return bytes;
}

// Digits only, so the signs and blanks toInt would accept are refused. Ten digits can still be too
// large for an int, as 9999999999 is; toInt then clears `ok` and there is no number.
std::optional<int> number(const QByteArray& text, int longest)
{
    if (text.isEmpty() || text.size() > longest
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

struct IndexLine {
    protocol::GameMode mode;
    int rank;
    local_table::Entry entry;
    QString file;
};

std::optional<IndexLine> parse_index_line(const QByteArray& line)
{
    // A space inside a name is stored as %20, so a well-formed line splits into exactly five
    // fields. The empty text after the index's final newline splits into one and is refused.
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != kIndexFields)
        return std::nullopt;
    const std::optional<protocol::GameMode> mode = protocol::mode_from_name(QString::fromLatin1(fields[0]));
    // One digit at most, and not 0 by the check below: the rank is 1 to 9, which load relies on
    // when it indexes the tables with rank - 1.
    const std::optional<int> rank = number(fields[1], 1);
    const std::optional<int> score = number(fields[2], kLongestScore);
    const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[3]));
    const QString file = QString::fromLatin1(fields[4]);
    if (!mode || !rank || *rank < 1 || !score || name.isEmpty() || !replay_file_name().match(file).hasMatch())
        return std::nullopt;
    return IndexLine{*mode, *rank, local_table::Entry{*score, name}, file};
}

void remove_unlisted(const QDir& folder, const QSet<QString>& listed)
{
    // The wildcard only narrows the listing and the full pattern decides, so a file called
    // notes.replay stays.
    for (const QString& name : folder.entryList({QStringLiteral("*.replay")}, QDir::Files))
        if (!listed.contains(name) && replay_file_name().match(name).hasMatch())
            QFile::remove(folder.filePath(name));
}
}  // namespace

HallOfFameReplays::HallOfFameReplays(protocol::GameMode selected) : selected_(selected)
{}

// Slots are filed by mode, not by selected and other, so exchange() only has to flip selected_ and
// moves no replay.
int HallOfFameReplays::index_of(protocol::GameMode mode)
{
    return mode == protocol::GameMode::Regular ? 0 : 1;
}

HallOfFameReplays HallOfFameReplays::load(const QString& folder, const local_table::Tables& tables,
                                          protocol::GameMode selected)
{
    HallOfFameReplays replays(selected);
    const QDir dir(folder);
    const std::optional<QByteArray> index = file_bytes(dir.filePath(kIndexName), kMaxIndexBytes);
    // More than the limit means the text was cut off; the index is then dropped whole rather than
    // read in part.
    if (!index || index->size() > kMaxIndexBytes)
        return replays;
    const QList<QByteArray> lines = index->split('\n');
    if (lines.value(0) != QByteArray(kIndexHeader.data(), kIndexHeader.size()))
        return replays;
    for (const QByteArray& text : lines.mid(1)) {
        const std::optional<IndexLine> line = parse_index_line(text);
        if (!line)
            continue;
        // `selected` has to be the mode tables.selected belongs to; otherwise lines are compared
        // with the other mode's entries.
        const local_table::Table& table = line->mode == selected ? tables.selected : tables.other;
        const local_table::Entry& standing = table[line->rank - 1];
        std::optional<Kept>& kept = replays.by_mode_[index_of(line->mode)][line->rank - 1];
        // The first line that yields a replay for a rank wins. A line whose file cannot be read
        // leaves the slot empty, so a later line for that rank may still fill it.
        if (kept || standing.score != line->entry.score || standing.name != line->entry.name)
            continue;
        if (const std::optional<QByteArray> replay = readable_replay(dir.filePath(line->file)))
            kept = Kept{standing.score, standing.name, *replay, line->file};
    }
    return replays;
}

void HallOfFameReplays::insert(int rank, const local_table::Entry& entry, const QByteArray& replay)
{
    if (rank < 1 || rank > local_table::kEntries)
        return;
    Ranks& ranks = by_mode_[index_of(selected_)];
    // For rank 3, indices 2 to 7 move to 3 to 8 and the old index 8 is overwritten. For rank 9 the
    // range is empty and only the assignment below takes effect.
    std::move_backward(ranks.begin() + (rank - 1), ranks.end() - 1, ranks.end());
    // A fresh name on each insert is what lets save() skip a file that already exists without
    // comparing its bytes.
    ranks[rank - 1] = Kept{entry.score, entry.name, replay, new_file_name()};
}

void HallOfFameReplays::exchange()
{
    selected_ = selected_ == protocol::GameMode::Regular ? protocol::GameMode::Difficult : protocol::GameMode::Regular;
}

std::optional<QByteArray> HallOfFameReplays::replay_for(protocol::GameMode mode, int rank) const
{
    if (rank < 1 || rank > local_table::kEntries)
        return std::nullopt;
    const std::optional<Kept>& kept = by_mode_[index_of(mode)][rank - 1];
    if (!kept)
        return std::nullopt;
    return kept->replay;
}

// Modes and ranks are written in a fixed order, so unchanged replays give the same bytes and
// save() can compare them with the stored index. Percent-encoding keeps spaces and line breaks out
// of the name field, which parse_index_line needs.
QByteArray HallOfFameReplays::index_text() const
{
    QByteArray text = QByteArray(kIndexHeader.data(), kIndexHeader.size()) + '\n';
    for (const protocol::GameMode mode : protocol::kGameModes) {
        const Ranks& ranks = by_mode_[index_of(mode)];
        for (int k = 0; k < local_table::kEntries; ++k) {
            if (!ranks[k])
                continue;
            text += protocol::mode_name(mode).toLatin1() + ' ' + QByteArray::number(k + 1) + ' '
                + QByteArray::number(ranks[k]->score) + ' ' + ranks[k]->name.toUtf8().toPercentEncoding() + ' '
                + ranks[k]->file.toLatin1() + '\n';
        }
    }
    return text;
}

std::optional<HallOfFameReplays::SaveFailure> HallOfFameReplays::save(const QString& folder) const
{
    const QDir dir(folder);
    QSet<QString> listed;
    for (const Ranks& ranks : by_mode_) {
        for (const std::optional<Kept>& kept : ranks) {
            if (!kept)
                continue;
            // Listed before the check for an existing file, since files already in place must also
            // be spared by remove_unlisted.
            listed.insert(kept->file);
            // A file's name is never given to other bytes: one that is there is this replay.
            const QString path = dir.filePath(kept->file);
            if (QFile::exists(path))
                continue;
            const QString failure = platform::replace_file(path, kept->replay);
            // Leaving here skips the index and the removal, so the files the old index names stay
            // in the folder.
            if (!failure.isEmpty())
                return SaveFailure{failure, path};
        }
    }
    const QString index_path = dir.filePath(kIndexName);
    const QByteArray index = index_text();
    const std::optional<QByteArray> stored = file_bytes(index_path, kMaxIndexBytes);
    // With no replay kept and no index to read, none is created. When one is there, it is replaced
    // by the header alone, so that its old lines go.
    const bool nothing_to_list = listed.isEmpty() && !stored;
    if (!nothing_to_list && stored != index) {
        const QString failure = platform::replace_file(index_path, index);
        if (!failure.isEmpty())
            return SaveFailure{failure, index_path};
    }
    // Reached only once the index needs no change or has been replaced; removing earlier could
    // delete files that the index on disk still names.
    remove_unlisted(dir, listed);
    return std::nullopt;
}
