#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// Changes to several files that land together. When more than one file
// changes, the new contents go first, whole and with a check value, into one
// journal file; then each file is put in place and the journal removed. A
// program stopped in between finds the journal at its next start and ends
// the changes from it, so the files are never left part old and part new.
//
//   orbeline-save-journal 1
//   replace settings 1234        followed by the 1234 bytes and a line feed
//   create hall-of-fame/<id>.replay 567
//   remove hall-of-fame/<id>.replay
//   check <SHA-256 of every byte before this line>
//
// A journal names its files by target names that the program maps to paths,
// and a name it does not know is refused, so no journal can reach elsewhere.
class SaveJournal {
public:
    struct Failure {
        QString file;
        QString reason;
        bool operator==(const Failure&) const = default;
    };
    using Failures = std::vector<Failure>;
    // The path a target name stands for; nothing for a name the program never writes.
    using Resolve = std::function<std::optional<QString>(const QString& target)>;

    static constexpr qsizetype kMaxBytes = qsizetype{16} * 1024 * 1024;

    SaveJournal(QString path, Resolve resolve);

    // The file gets these contents.
    void replace(const QString& target, QByteArray contents);
    // The file gets these contents unless it is there: its name is never given to other bytes.
    void create(const QString& target, QByteArray contents);
    void remove(const QString& target);

    // Makes every change that the files do not already show. What could not
    // be made, each with its file; while any is left, the journal stays for
    // the next start, or the next commit, to finish. When the journal itself
    // cannot be written the changes are made one by one in the order given,
    // up to the first that fails.
    Failures commit() const;

    // What a journal left at `path` by a stopped save still had to do, done,
    // and the journal removed once all is done. A damaged journal is removed
    // and said, with nothing of it done.
    static Failures finish_pending(const QString& path, const Resolve& resolve);

private:
    enum class Kind { Replace, Create, Remove };
    struct Change {
        Kind kind = Kind::Replace;
        QString target;
        QByteArray contents;
    };

    static std::optional<std::vector<Change>> parse(const QByteArray& text, const Resolve& resolve);
    static QByteArray text_of(const std::vector<Change>& changes);
    static bool is_needed(const Change& change, const QString& path);
    static QString make(const Change& change, const QString& path);
    static Failures make_all(const std::vector<Change>& changes, const Resolve& resolve, bool stop_at_failure);
    Failures commit_without_journal(const std::vector<Change>& needed) const;

    QString path_;
    Resolve resolve_;
    std::vector<Change> changes_;
};

}  // namespace platform
