#pragma once

#include "engine/GameMode.h"
#include "engine/GameRecord.h"
#include "scores/LocalTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace platform {
class SaveJournal;
struct RegularFileRead;
}  // namespace platform

// The replays kept with the entries of the local hall of fame, for each mode
// and rank. They move as the entries of their tables move. In their folder
// each replay is a file of its own, named by a random id, and an index,
// written whole, says which entry each file belongs to:
//
//   orbeline-hall-of-fame-replays 1
//   regular 3 1234 Ann%20Lee 1b4e28ba-2fa1-41d2-883f-0016d3cca427.replay
//
// (mode, rank, score, the name percent-encoded in UTF-8, the file). A line
// belongs to the entry of its mode with the same score and name; where
// several entries share both, the lines go to them in the order of their
// ranks, so a line still finds its entry after the entry moved down. A
// replay file is read only when its game is asked for, and shown only when
// it is the game of its entry.
class HallOfFameReplays {
public:
    // A kept replay, read and found to be its entry's game.
    struct KeptReplay {
        QByteArray bytes;
        bool replayable = true;   // false: not of the player's moves alone (a developer change, a restored start)
        bool taken_back = false;  // a move of it was taken back
    };
    // Why a recorded game does not give its own end when replayed; empty when it does.
    using ReplayCheck = std::function<QString(const GameRecord&)>;

    static constexpr QLatin1String kIndexName{"index"};
    static constexpr qsizetype kMaxIndexBytes = qsizetype{64} * 1024;

    // None kept; `selected` is the mode of the table entries go into.
    explicit HallOfFameReplays(GameMode selected = GameMode::Regular, ReplayCheck check = {});

    // The replays the index in `folder` gives to entries of `tables`; the
    // selected table is that of mode `selected`. Only the index is read, and
    // of each file only whether it is a regular file within the size limit.
    // An index that is missing, damaged, of another version or too large
    // gives each entry the one file of the folder whose game has its mode
    // and points, where there is exactly one; files are never given up for
    // it. Whatever is found wrong is said once by take_problems().
    static HallOfFameReplays load(const QString& folder, const local_table::Tables& tables, GameMode selected,
                                  ReplayCheck check);

    // As Tables::insert on the selected mode's table: the entry at that rank
    // gets `replay` (or none); those below move down and the ninth one's goes.
    void insert(int rank, const local_table::Entry& entry, std::optional<QByteArray> replay);
    // As Tables::exchange: the other mode's table is the selected one now.
    void exchange();
    GameMode selected_mode() const { return selected_; }

    // Whether the entry of that mode at that rank (1-9) has a replay, as far
    // as is known without reading it.
    bool has_replay(GameMode mode, int rank) const;
    // That entry's replay, read now: only a regular file within the size
    // limit, a replay of the entry's mode and points whose moves give its end
    // (or that says its game was changed beyond its moves). Anything else
    // gives nothing from then on, and the problem is said once.
    std::optional<KeptReplay> replay_for(GameMode mode, int rank);

    // What was found wrong since the last call, each problem once, each naming its file.
    QStringList take_problems();

    // Adds to `journal` what a save makes of the folder: the replay files not
    // written yet, the index, and the removal of the files of entries that
    // left the tables. Its targets are the folder's file names after `prefix`.
    void add_changes(platform::SaveJournal& journal, const QString& prefix) const;
    // The path of a file of `folder` this class writes: the index, or a
    // replay named as it names them; nothing for any other name.
    static std::optional<QString> file_of(const QString& folder, const QString& name);

private:
    struct Kept {
        int score = 0;
        QString name;
        QString file;
        std::optional<QByteArray> unsaved;  // the bytes of a replay this run made
        std::optional<quint32> checked;     // the check value of the bytes that replayed
    };
    using Ranks = std::array<std::optional<Kept>, local_table::kEntries>;
    struct IndexLine;

    static int index_of(GameMode mode);
    const local_table::Table& table_of(const local_table::Tables& tables, GameMode mode) const;
    platform::RegularFileRead bytes_of(const Kept& kept) const;
    std::optional<KeptReplay> refuse(std::optional<Kept>& kept, const QString& problem);
    void take_lines(const std::vector<IndexLine>& lines, const local_table::Tables& tables);
    void look_for_games(const local_table::Tables& tables);
    void check_files_are_sound();
    QByteArray index_text() const;

    QString folder_;
    ReplayCheck check_;
    std::array<Ranks, kGameModes.size()> by_mode_;
    GameMode selected_;
    QStringList left_tables_;  // files of entries that left the tables, to be removed
    QStringList problems_;
    bool index_wanted_ = false;  // an index is there, or must be written anew
};
