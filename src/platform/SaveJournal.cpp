/*
 * Carries out a group of file changes so that one cut short can be finished later. commit() picks
 * the queued changes the disk still lacks, writes them with their contents to a journal that ends
 * in a SHA-256 check, makes them, and removes the journal once all have succeeded.
 * finish_pending() reads a journal left behind and makes whatever is still needed. commit() writes
 * over such a journal, so finish_pending() has to run first if its changes are still wanted.
 */
#include "platform/SaveJournal.h"

#include "platform/FileReplacement.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr QByteArrayView kHeader = "orbeline-save-journal 1\n";
constexpr QByteArrayView kCheckWord = "check ";
constexpr qsizetype kCheckLength = 64;  // SHA-256 in hexadecimal

QString system_error()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray check_of(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Accepts only the form QByteArray::number() writes for a length: digits with no sign and no
// leading zero, though "0" itself is valid. Nine digits at most keep the value, and the sums
// parse() makes with it, far from overflow.
std::optional<qsizetype> length_of(const QByteArray& text)
{
    if (text.isEmpty() || text.size() > 9 || (text.size() > 1 && text.front() == '0')
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return text.toLongLong();
}

// Removes a file; one already gone is fine. Why not, or empty.
QString remove_file(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT && errno != ENOTDIR)
        return system_error();
    // Syncing the folder is what makes the removal itself last through a power cut. It is done as
    // far as possible: a failure here is not reported.
    const int folder
        = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

QString unfinished(const QString& problem)
{
    return QCoreApplication::translate("SaveJournal",
                                       "the last save was cut short, and what it left to do cannot "
                                       "be done: the journal %1; it is removed")
        .arg(problem);
}
}  // namespace

// `resolve` turns a target's name into a path. A target it gives no path for is left out by
// commit(), but makes parse() refuse the whole journal.
SaveJournal::SaveJournal(QString path, Resolve resolve) : path_(std::move(path)), resolve_(std::move(resolve))
{}

void SaveJournal::replace(const QString& target, QByteArray contents)
{
    changes_.push_back({Kind::Replace, target, std::move(contents)});
}

void SaveJournal::create(const QString& target, QByteArray contents)
{
    changes_.push_back({Kind::Create, target, std::move(contents)});
}

void SaveJournal::remove(const QString& target)
{
    changes_.push_back({Kind::Remove, target, {}});
}

// Judges by what is on disk now, which lets a journal be replayed after any number of its changes
// were made: those already done are skipped.
bool SaveJournal::is_needed(const Change& change, const QString& path)
{
    switch (change.kind) {
    // The new size serves as the read limit, so a longer file is refused rather than read whole. A
    // missing or refused file gives no bytes, which compares unequal and counts as needed.
    case Kind::Replace: return read_regular_file(path, change.contents.size()).bytes != change.contents;
    // A file already there is kept, whatever it holds. make() does not look for one itself, so
    // this test has to come before it.
    case Kind::Create: return !file_is_there(path);
    case Kind::Remove: return file_is_there(path);
    }
    return true;
}

QString SaveJournal::make(const Change& change, const QString& path)
{
    if (change.kind == Kind::Remove)
        return remove_file(path);
    return replace_file(path, change.contents);
}

SaveJournal::Failures SaveJournal::make_all(const std::vector<Change>& changes, const Resolve& resolve,
                                            bool stop_at_failure)
{
    Failures failures;
    for (const Change& change : changes) {
        const std::optional<QString> path = resolve(change.target);
        if (!path)
            continue;
        if (QString reason = make(change, *path); !reason.isEmpty()) {
            failures.push_back({*path, reason});
            if (stop_at_failure)
                break;
        }
    }
    return failures;
}

SaveJournal::Failures SaveJournal::commit() const
{
    std::vector<Change> needed;
    for (const Change& change : changes_)
        if (const std::optional<QString> path = resolve_(change.target); path && is_needed(change, *path))
            needed.push_back(change);
    // A journal still on disk has to be dealt with even when nothing is needed, or a later
    // finish_pending() would put its older contents over newer files.
    const bool pending = file_is_there(path_);
    if (needed.empty() && !pending)
        return {};
    // A single change has no half-done state between files, so it goes without a journal unless an
    // old one must be replaced first.
    if (needed.size() == 1 && !pending)
        return make_all(needed, resolve_, true);
    if (const QString reason = replace_file(path_, text_of(needed)); !reason.isEmpty())
        return commit_without_journal(needed);
    // Goes on past failures, because the journal stays in place whenever one occurs and
    // finish_pending() can try the rest again.
    Failures failures = make_all(needed, resolve_, false);
    if (failures.empty())
        if (const QString reason = remove_file(path_); !reason.isEmpty())
            failures.push_back({path_, reason});
    return failures;
}

// A journal that cannot be written must not outlive changes made without it.
SaveJournal::Failures SaveJournal::commit_without_journal(const std::vector<Change>& needed) const
{
    if (const QString reason = remove_file(path_); !reason.isEmpty())
        return {{path_, reason}};
    // With no journal to finish the work later, the first failure ends it and the changes after it
    // are not begun.
    return make_all(needed, resolve_, true);
}

SaveJournal::Failures SaveJournal::finish_pending(const QString& path, const Resolve& resolve)
{
    if (!file_is_there(path))
        return {};
    const RegularFileRead read = read_regular_file(path, kMaxBytes);
    std::optional<std::vector<Change>> changes;
    if (read.bytes)
        changes = parse(*read.bytes, resolve);
    // A journal that cannot be read or parsed is reported and removed without making any of its
    // changes; otherwise every later call would meet it again.
    if (!changes) {
        const QString problem = read.bytes ? QCoreApplication::translate("SaveJournal", "is damaged") : read.problem;
        Failures failures{{path, unfinished(problem)}};
        if (const QString reason = remove_file(path); !reason.isEmpty())
            failures.push_back({path, reason});
        return failures;
    }
    std::vector<Change> needed;
    for (const Change& change : *changes)
        if (is_needed(change, *resolve(change.target)))
            needed.push_back(change);
    Failures failures = make_all(needed, resolve, false);
    if (failures.empty())
        if (const QString reason = remove_file(path); !reason.isEmpty())
            failures.push_back({path, reason});
    return failures;
}

// Contents are written raw after their length, so they may hold line breaks or any other bytes.
// Targets must hold neither spaces nor line breaks, since parse() splits each line at them.
QByteArray SaveJournal::text_of(const std::vector<Change>& changes)
{
    QByteArray text = kHeader.toByteArray();
    for (const Change& change : changes) {
        switch (change.kind) {
        case Kind::Replace: text += "replace "; break;
        case Kind::Create: text += "create "; break;
        case Kind::Remove: text += "remove " + change.target.toUtf8() + '\n'; continue;
        }
        text += change.target.toUtf8() + ' ' + QByteArray::number(change.contents.size()) + '\n' + change.contents
            + '\n';
    }
    return text + kCheckWord.toByteArray() + check_of(text) + '\n';
}

std::optional<std::vector<SaveJournal::Change>> SaveJournal::parse(const QByteArray& text, const Resolve& resolve)
{
    // Starts the search before the final line break, which gives the start of the last line, the
    // check. The check covers everything ahead of it, header included, so a journal cut off or
    // altered is refused before any change is read.
    const qsizetype check_at = text.lastIndexOf('\n', text.size() - 2) + 1;
    if (!text.startsWith(kHeader) || !text.endsWith('\n') || check_at < kHeader.size()
        || text.mid(check_at) != kCheckWord.toByteArray() + check_of(QByteArrayView(text).first(check_at)) + '\n'
        || text.size() - check_at != kCheckWord.size() + kCheckLength + 1)
        return std::nullopt;
    std::vector<Change> changes;
    qsizetype at = kHeader.size();
    while (at < check_at) {
        const qsizetype end = text.indexOf('\n', at);
        const QList<QByteArray> words = text.mid(at, end - at).split(' ');
        at = end + 1;
        Change change;
        change.target = QString::fromUtf8(words.value(1));
        if (words.size() == 2 && words[0] == "remove") {
            change.kind = Kind::Remove;
        } else if (words.size() == 3 && (words[0] == "replace" || words[0] == "create")) {
            change.kind = words[0] == "replace" ? Kind::Replace : Kind::Create;
            const std::optional<qsizetype> length = length_of(words[2]);
            // The contents and their closing line break must fit ahead of the check line. For
            // "replace a 3" at offset 24, right after the header, the contents start at 36, the
            // line break is at 39 and the next change begins at 40.
            if (!length || at + *length + 1 > check_at || text.at(at + *length) != '\n')
                return std::nullopt;
            change.contents = text.mid(at, *length);
            at += *length + 1;
        } else {
            return std::nullopt;
        }
        if (!resolve(change.target))
            return std::nullopt;
        changes.push_back(std::move(change));
    }
    return changes;
}

}  // namespace platform
