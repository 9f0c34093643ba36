#pragma once

#include "platform/SaveJournal.h"
#include "scores/HallOfFameReplays.h"

#include <QDir>
#include <QString>

// Puts the hall of fame's replays into `folder` as a save of the game does,
// through a journal beside the folder; what could not be written.
inline platform::SaveJournal::Failures save_replays(const HallOfFameReplays& replays, const QString& folder)
{
    static const QString kPrefix = QStringLiteral("hall-of-fame/");
    platform::SaveJournal journal(folder + QStringLiteral(".journal"), [folder](const QString& target) {
        return HallOfFameReplays::file_of(folder, target.mid(kPrefix.size()));
    });
    replays.add_changes(journal, kPrefix);
    return journal.commit();
}
