#pragma once

#include "Posting.h"
#include "protocol/PostingMailFormat.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace service {

// Reads a posting mail exactly as the game sends it: its subject and first
// body line name the mode, then come the version, the colour depth, a line
// of underscores, the player's e-mail address, and one line per entry,
// "N points  by NAME from COUNTRY". The text is Latin-1, or UTF-8 when the
// Content-Type header declares it. A mail that carries replays is
// multipart/mixed: that text is its first part, and each replay a base64
// part of its own, named after its entry line. Every other mail is refused,
// with the reason in one line. Nothing here says whether a replay is valid.
class PostingReader {
public:
    static constexpr qsizetype kMaxMailBytes = protocol::posting::kMaxMailBytes;
    static constexpr int kMaxEntries = protocol::posting::kMaxEntries;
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
