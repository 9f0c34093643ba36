#include "main/BackgroundSave.h"

#include "platform/DataFolder.h"
#include "platform/FileReplacement.h"

#include <QMetaObject>
#include <QObject>

BackgroundSave::~BackgroundSave()
{
    wait();
}

void BackgroundSave::start(Settings snapshot, std::optional<QByteArray> record, QObject* context, Done done)
{
    wait();
    worker_ = std::thread(
        [snapshot = std::move(snapshot), record = std::move(record), context, done = std::move(done)]() mutable {
            const QString failure = save(snapshot, record);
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

// The settings first, then the record: a save cut short between the two
// leaves a record that does not lead to the saved game, and the restored game
// is then simply not replayable.
QString BackgroundSave::save(const Settings& snapshot, const std::optional<QByteArray>& record)
{
    QString failure = snapshot.save();
    if (!failure.isEmpty() || !record)
        return failure;
    const QString path = record_file();
    const QString record_failure = platform::replace_file(path, *record);
    if (record_failure.isEmpty())
        return {};
    return QStringLiteral("%1 (the game's record, %2)").arg(record_failure, path);
}
