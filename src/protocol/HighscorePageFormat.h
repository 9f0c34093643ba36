#pragma once

#include "engine/GameMode.h"
#include "protocol/ScoreEntry.h"

#include <QString>
#include <optional>

// The page of one mode's website table, as orbeline-scores writes it and the
// game reads it: a line holding only the marker "<!-- first row -->", then
// nine rows of three lines each, the middle one holding the points, name and
// country cells, each behind its comment (<!--poi-->, <!--nam-->,
// <!--cou-->) and closed by "</TD". Names and countries carry & < > " ' as
// entities. A fourth cell, behind <!--rep-->, links the replay of a verified
// row, a file in the folder replays/ beside the page; it is empty for a row
// whose game was not verified. A row no player holds yet shows 0 points,
// "-" and "-", and carries <!--unheld--> in its replay cell, where older
// games do not look.
namespace protocol::page {

constexpr int kRows = 9;
constexpr int kLinesPerRow = 3;
// The cells of row i stand this many lines below the marker, plus kLinesPerRow * i.
constexpr int kFirstCellsLine = 2;

// The page the game fetches for the mode, in the website's folder.
QString file_name(GameMode mode);
// The marker line; the game finds it with letter case aside.
QString first_row_marker();

// The cells line of a row; replay_link is empty for a row not verified.
QString cells_line(const ScoreEntry& entry, const QString& replay_link = QString());
// The row of a cells line, its blanks trimmed and its entities decoded;
// nothing when a cell is missing or not closed, or the points are no whole
// number.
std::optional<ScoreEntry> read_cells_line(const QString& line);

// What a row no player holds yet reads as: 0 points, "-" and "-". Posted
// points start at 1, so pages from before the unheld mark have this entry
// only in such rows.
ScoreEntry unheld_entry();
// The cells line of a row no player holds yet: the unheld entry's cells and
// the unheld mark.
QString unheld_cells_line();
// Whether a cells line carries the unheld mark, in its replay cell.
bool is_unheld(const QString& line);

// The link of a verified row's replay: "replays/regular-17.replay", of the
// mode and the number of its entry, relative to the page.
QString replay_link(GameMode mode, qint64 entry_number);
// Whether a link is one of those; nothing else is ever followed.
bool is_replay_link(const QString& link);
// The replay link of a cells line; empty when the row has none that is one.
QString read_replay_link(const QString& line);

// The text with & < > " ' as the five entities, and back, in one pass.
QString escaped(const QString& text);
QString unescaped(const QString& text);

}  // namespace protocol::page
