#include "main/BackgroundSave.h"

#include "platform/DataFolder.h"
#include "platform/FileReplacement.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QStringList>

BackgroundSave::~BackgroundSave()
{
    wait();
}

void BackgroundSave::start(Settings snapshot, std::optional<QByteArray> record, HallOfFameReplays replays,
                           QObject* context, Done done)
{
    wait();
    worker_ = std::thread([snapshot = std::move(snapshot), record = std::move(record), replays = std::move(replays),
                           context, done = std::move(done)]() mutable {
        const QString failure = save(snapshot, record, replays);
        QMetaObject::invokeMethod(
            context, [done, failure] { done(failure); }, Qt::QueuedConnection);
    });
}

void BackgroundSave::wait()
{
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

// The settings first, then the record and the replays: a save cut short
// after the settings leaves a record that does not lead to the saved game,
// and the restored game is then simply not replayable; and an index that no
// longer matches the tables, whose entries then simply have no replay.
QString BackgroundSave::save(const Settings& snapshot, const std::optional<QByteArray>& record,
                             const HallOfFameReplays& replays)
{
    QString failure = snapshot.save();
    if (!failure.isEmpty())
        return failure;
    QStringList failures;
    if (record) {
        const QString path = record_file();
        const QString record_failure = platform::replace_file(path, *record);
        if (!record_failure.isEmpty())
            failures << QCoreApplication::translate("BackgroundSave", "%1 (the game's record, %2)")
                            .arg(record_failure, path);
    }
    if (const std::optional<HallOfFameReplays::SaveFailure> replays_failure = replays.save(replays_folder()))
        failures << QCoreApplication::translate("BackgroundSave", "%1 (the hall of fame's replays, %2)")
                        .arg(replays_failure->reason, replays_failure->file);
    return failures.join(QStringLiteral("; "));
}
