#pragma once

#include "protocol/ScoreEntry.h"
#include "scores/LocalTable.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The website's table of one mode, as the game reads it from the page the
// website serves, and the player's local entries that would enter it.
class WebsiteTable {
public:
    using Row = protocol::ScoreEntry;
    // For the selected mode's local entries that count (best first, each
    // player's best, no placeholder): the row each would take, or -1.
    using Positions = std::array<int, local_table::kEntries>;

    // What may be posted: the table with the offered entries merged into
    // their places, where each went, the local line each came from (0 the
    // best, in the order of positions), and their keys.
    struct Offer {
        std::vector<Row> merged;
        Positions positions{};
        QStringList keys;
        Positions local_lines{};

        bool empty() const { return keys.isEmpty(); }
    };

    // The nine rows of a page, best first, and the replay link of each
    // verified one; nothing when the page does not hold the whole table (no
    // marker line, too few lines, a row without its three closed cells, or
    // points that are no whole number). A row the page marks as not yet held,
    // or one of 0 points as pages from before that mark show such rows,
    // reads as protocol::page::unheld_entry() and has no replay.
    static std::optional<WebsiteTable> read(const QString& page_text);

    const std::vector<Row>& rows() const { return rows_; }
    // The link of a row's replay, relative to the page, one that
    // protocol::page::is_replay_link accepts; empty for a row the website
    // has not verified.
    QString replay_link(int row) const;
    bool is_verified(int row) const { return !replay_link(row).isEmpty(); }
    // Whether a player holds the row.
    bool is_held(int row) const;
    // "3.\t1234\tAnn\tChile": each row as the highscores window shows it,
    // its rank, points, name and country parted by tabs that the window's
    // tab stops line up, and verified_mark after a verified row's country. A
    // row no player holds shows its rank alone. Names and countries lose the
    // characters that would break a line or a column.
    QStringList shown_lines(const QString& verified_mark = QString()) const;

    // The local entries of the selected mode (its nine stored lines) that
    // are not on the website with as many points, would enter the table, and
    // are not among `posted` (keys, letter case aside), merged best first.
    Offer offer(const QStringList& local_lines, const QStringList& posted) const;

    // A local table line as the merge reads it: the points from a fixed
    // place, the name after them; points that are no number count below any.
    static Row read_local_line(const QString& line);
    // An entry of the default table: one of its names, points of a multiple of five.
    static bool is_placeholder(const Row& entry);
    // "points name": how the journal of postings knows an entry.
    static QString key_of(const Row& entry);

private:
    WebsiteTable(std::vector<Row> rows, QStringList replay_links);

    std::vector<Row> rows_;
    QStringList replay_links_;
};
