#pragma once

#include "engine/GameMode.h"
#include "protocol/ScoreEntry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The mail that posts the player's entries to the website's table
// (protocol/PostingMailFormat.h): what the player typed is put on one line
// each, with no control character; an entry's replay goes with it.
struct PostingMail {
    QString address;  // the sender, and the address line of the body
    QString subject;
    QStringList body_lines;
    // The replay file of each entry line, in their order; empty for an entry
    // posted without one.
    std::vector<QByteArray> replays;

    // `entries` are the rows offered, best first; each is posted with
    // `country`. `replays` holds a replay file for each entry, or empty
    // bytes; only one that may_attach() takes goes with the mail.
    static PostingMail compose(GameMode mode, const QString& version_text, int colour_depth, const QString& address,
                               const QString& country, const std::vector<protocol::ScoreEntry>& entries,
                               const std::vector<QByteArray>& replays = {});

    // Whether a replay file may go with the entry of these points in this
    // mode: a file that reads, of a game of the player's moves alone, had no move
    // taken back, ended with these points in this mode, and stays within the
    // size and the steps a posting allows.
    static bool may_attach(const QByteArray& replay, GameMode mode, int points);
};
