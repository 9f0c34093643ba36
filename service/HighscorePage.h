#pragma once

#include "GameMode.h"
#include "ScoreEntry.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace service {

// The page of one mode's table in the layout the game reads: a line holding
// only the marker "<!-- first row -->", then three lines per row, the middle
// one with the points, name and country cells, each behind its comment
// (<!--poi-->, <!--nam-->, <!--cou-->) and closed by </TD>. Always nine
// rows: rows no player holds yet are placeholders of 0 points, below every
// score the game can post, so the game offers any real score for them and
// no placeholder ever keeps one out. UTF-8, lines ending in LF.
class HighscorePage {
public:
    static constexpr int kRows = 9;

    // `best` is the table, best first; only its first nine rows are shown.
    static QByteArray render(GameMode mode, const std::vector<ScoreEntry>& best);
    static ScoreEntry placeholder();
    // The text with & < > " ' as the five entities the game decodes.
    static QString escaped(const QString& text);
};

}  // namespace service
