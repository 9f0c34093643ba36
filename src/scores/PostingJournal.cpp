/*
 * Tracks posted keys and keeps the offered ones revocable until record() has written them.
 */
#include "scores/PostingJournal.h"

#include "platform/FileReplacement.h"

#include <QFile>

void PostingJournal::reload()
{
    // Removes one copy per offered key, so an equal key from the journal survives when the file
    // cannot be opened.
    for (const QString& key : std::as_const(offered_))
        keys_.removeOne(key);
    offered_.clear();
    QFile file(file_);
    if (!file.exists()) {
        keys_.clear();
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    keys_ = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& key : keys_)
        key = key.trimmed();
}

void PostingJournal::add_offered(const QStringList& keys)
{
    keys_ << keys;
    offered_ << keys;
}

QString PostingJournal::record()
{
    QByteArray text;
    for (const QString& key : std::as_const(keys_))
        text += (key + QStringLiteral("\r\n")).toUtf8();
    // After a failure the keys stay offered, and the next reload drops them.
    QString failure = platform::replace_file(file_, text);
    if (failure.isEmpty())
        offered_.clear();
    return failure;
}
