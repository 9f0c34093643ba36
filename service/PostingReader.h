#pragma once

#include "Posting.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace service {

// Reads a posting mail exactly as the game sends it: its subject and first
// body line name the mode, then come the version, the colour depth, a line
// of underscores, the player's e-mail address, and one line per entry,
// "N points  by NAME from COUNTRY". The text is Latin-1, or UTF-8 when the
// Content-Type header declares it. Every other mail is refused, with the
// reason in one line.
class PostingReader {
public:
    static constexpr qsizetype kMaxMailBytes = qsizetype{64} * 1024;
    static constexpr int kMaxEntries = 20;
    static constexpr int kMaxPoints = 9999;
    static constexpr int kMaxNameLength = 40;     // characters
    static constexpr int kMaxCountryLength = 60;  // characters
    static constexpr int kMaxAddressLength = 254;

    struct Reading {
        std::optional<Posting> posting;
        QString refusal;  // empty when the posting was read
    };

    static Reading read(const QByteArray& mail);
};

}  // namespace service
