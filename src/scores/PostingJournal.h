#pragma once

#include <QString>
#include <QStringList>

// The keys ("points name") of the entries posted to the website, as the
// journal file keeps them, together with those the table shown now offers:
// an entry in either is not offered again.
class PostingJournal {
public:
    explicit PostingJournal(QString file) : file_(std::move(file)) {}

    // Reads the journal again; keys offered and not posted go. A journal that
    // cannot be read keeps the keys read before; none at all means nothing
    // was ever posted.
    void reload();
    const QStringList& keys() const { return keys_; }
    void add_offered(const QStringList& keys);
    // Writes every key to the journal, the offered ones as posted now; why
    // the file could not be written, or empty.
    QString record();
    const QString& file() const { return file_; }

private:
    QString file_;
    QStringList keys_;
    QStringList offered_;  // in keys_, not in the journal yet
};
