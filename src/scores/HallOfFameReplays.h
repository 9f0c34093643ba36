#pragma once

#include "protocol/GameMode.h"
#include "scores/LocalTable.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

// The replays kept with the entries of the local hall of fame: for each mode
// and rank, the entry's score and name and the bytes of its replay file. They
// move as the entries of their tables move. In their folder each replay is a
// file of its own, named by a random id, and an index, written whole, says
// which entry each file belongs to:
//
//   orbeline-hall-of-fame-replays 1
//   regular 3 1234 Ann%20Lee 1b4e28ba-2fa1-41d2-883f-0016d3cca427.replay
//
// (mode, rank, score, the name percent-encoded in UTF-8, the file). A replay
// is read back only for the entry that still stands at its rank with the same
// score and name.
class HallOfFameReplays {
public:
    // Why a save failed, and the file it could not write.
    struct SaveFailure {
        QString reason;
        QString file;
    };

    static constexpr QLatin1String kIndexName{"index"};

    // None kept; `selected` is the mode of the table entries go into.
    explicit HallOfFameReplays(protocol::GameMode selected = protocol::GameMode::Regular);

    // The replays the index in `folder` lists for entries that stand in
    // `tables` at their rank with the same score and name; the selected
    // table is that of mode `selected`. A missing or damaged index, a line of
    // it that is not well-formed, and a replay file that is missing or
    // damaged give no replay for their entries and nothing else.
    static HallOfFameReplays load(const QString& folder, const local_table::Tables& tables,
                                  protocol::GameMode selected);

    // As Tables::insert on the selected mode's table: the entry at that rank
    // gets `replay`; those below move down and the ninth one's goes.
    void insert(int rank, const local_table::Entry& entry, const QByteArray& replay);
    // As Tables::exchange: the other mode's table is the selected one now.
    void exchange();
    protocol::GameMode selected_mode() const { return selected_; }

    // The replay file's bytes kept with the entry of that mode at that rank
    // (1-9); nothing when that entry has none.
    std::optional<QByteArray> replay_for(protocol::GameMode mode, int rank) const;

    // Puts the replays into `folder`: each replay file not there yet, then
    // the index whole when it differs from the one there, then every replay
    // file the index does not name is removed. What failed, or nothing; the
    // index then still lists what it listed before.
    std::optional<SaveFailure> save(const QString& folder) const;

private:
    struct Kept {
        int score = 0;
        QString name;
        QByteArray replay;
        QString file;
    };
    using Ranks = std::array<std::optional<Kept>, local_table::kEntries>;

    static int index_of(protocol::GameMode mode);
    QByteArray index_text() const;

    std::array<Ranks, protocol::kGameModes.size()> by_mode_;
    protocol::GameMode selected_;
};
