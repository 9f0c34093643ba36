/*
 * Maps the files of a save to short target names and back, so that one journal can carry settings,
 * record and replays together. save() queues the contents under those names and commits them;
 * start() runs the same save() on a worker thread and posts the result to the context's event
 * loop. At start-up finish_interrupted_save() resolves a pending journal's names through the same
 * file_of_target(), so a name changed here no longer matches a journal already on disk. Failures
 * come back by path and are sorted into parts.
 */
#include "session/BackgroundSave.h"

#include "platform/DataFolder.h"
#include "platform/FileReplacement.h"
#include "platform/SaveJournal.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>

namespace {
// The names a journal gives the files of a save.
const QString kSettingsTarget = QStringLiteral("settings");
const QString kRecordTarget = QStringLiteral("record");
const QString kReplaysPrefix = QStringLiteral("hall-of-fame/");

std::optional<QString> file_of_target(const QString& target)
{
    if (target == kSettingsTarget)
        return SettingsStore::file_name();
    if (target == kRecordTarget)
        return BackgroundSave::record_file();
    // The rest after the prefix is the file's name in the replays folder: "hall-of-fame/x" asks
    // file_of() for "x", which may give no path.
    if (target.startsWith(kReplaysPrefix))
        return HallOfFameReplays::file_of(BackgroundSave::replays_folder(), target.mid(kReplaysPrefix.size()));
    return std::nullopt;
}

BackgroundSave::Failure::Part part_of(const QString& file)
{
    using Part = BackgroundSave::Failure::Part;
    if (file == SettingsStore::file_name())
        return Part::Settings;
    if (file == BackgroundSave::record_file())
        return Part::Record;
    if (file == BackgroundSave::journal_file())
        return Part::LastSave;
    // Any path not matched above counts as a replay, so a new kind of target needs its own test
    // before this line.
    return Part::HallOfFameReplays;
}

BackgroundSave::Failures named(const platform::SaveJournal::Failures& failures)
{
    BackgroundSave::Failures named;
    for (const platform::SaveJournal::Failure& failure : failures)
        named.push_back({part_of(failure.file), failure.file, failure.reason});
    return named;
}

QString folder_of(const QString& file)
{
    return QFileInfo(file).absolutePath();
}
}  // namespace

BackgroundSave::~BackgroundSave()
{
    wait();
}

void BackgroundSave::start(Settings snapshot, std::optional<QByteArray> record, HallOfFameReplays replays,
                           QObject* context, Done done)
{
    // Assigning to a std::thread that is still joinable ends the program, so the previous worker
    // is joined first; the caller blocks for as long as that save still runs.
    wait();
    worker_ = std::thread([snapshot = std::move(snapshot), record = std::move(record), replays = std::move(replays),
                           context, done = std::move(done)]() mutable {
        const Failures failures = save(snapshot, record, replays);
        // Only queued here: wait() can return before `done` has run.
        QMetaObject::invokeMethod(
            context, [done, failures] { done(failures); }, Qt::QueuedConnection);
    });
}

void BackgroundSave::wait()
{
    // Not joinable before the first start or after a join, so repeated waits return at once.
    if (worker_.joinable())
        worker_.join();
}

QString BackgroundSave::record_file()
{
    return platform::data_file(QStringLiteral("game.replay"));
}

QString BackgroundSave::replays_folder()
{
    return platform::data_file(QStringLiteral("hall-of-fame"));
}

// Beside the settings file, so that a journal can be written whenever the
// settings can.
QString BackgroundSave::journal_file()
{
    return QDir(folder_of(SettingsStore::file_name())).filePath(QStringLiteral("orbel.journal"));
}

BackgroundSave::Failures BackgroundSave::save(const Settings& snapshot, const std::optional<QByteArray>& record,
                                              const HallOfFameReplays& replays)
{
    platform::SaveJournal journal(journal_file(), file_of_target);
    journal.replace(kSettingsTarget, snapshot.file_contents());
    // Without a record nothing is queued for its file.
    if (record)
        journal.replace(kRecordTarget, *record);
    replays.add_changes(journal, kReplaysPrefix);
    return named(journal.commit());
}

BackgroundSave::Failures BackgroundSave::finish_interrupted_save()
{
    const QString settings = QFileInfo(SettingsStore::file_name()).fileName();
    const QString journal = QFileInfo(journal_file()).fileName();
    platform::remove_scratch_files(folder_of(SettingsStore::file_name()),
                                   [&](const QString& name) { return name == settings || name == journal; });
    const QString record = QFileInfo(record_file()).fileName();
    platform::remove_scratch_files(folder_of(record_file()), [&](const QString& name) { return name == record; });
    // The empty folder is enough here, as file_of() serves only to test whether the name is one a
    // replay file can have.
    platform::remove_scratch_files(
        replays_folder(), [](const QString& name) { return HallOfFameReplays::file_of(QString(), name).has_value(); });
    return named(platform::SaveJournal::finish_pending(journal_file(), file_of_target));
}
