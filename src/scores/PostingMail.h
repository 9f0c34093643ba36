#pragma once

#include "protocol/GameMode.h"
#include "protocol/ScoreEntry.h"

#include <QString>
#include <QStringList>
#include <vector>

// The mail that posts the player's entries to the website's table
// (protocol/PostingMailFormat.h): what the player typed is put on one line
// each, with no control character.
struct PostingMail {
    QString address;  // the sender, and the address line of the body
    QString subject;
    QStringList body_lines;

    // `entries` are the rows offered, best first; each is posted with `country`.
    static PostingMail compose(protocol::GameMode mode, const QString& version_text, int colour_depth,
                               const QString& address, const QString& country,
                               const std::vector<protocol::ScoreEntry>& entries);
};
