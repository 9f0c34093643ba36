#include "main/BackgroundSave.h"

#include <QMetaObject>
#include <QObject>

BackgroundSave::~BackgroundSave()
{
    wait();
}

void BackgroundSave::start(Settings snapshot, QObject* context, Done done)
{
    wait();
    worker_ = std::thread([snapshot = std::move(snapshot), context, done = std::move(done)]() mutable {
        const QString failure = snapshot.save();
        QMetaObject::invokeMethod(
            context, [done, failure] { done(failure); }, Qt::QueuedConnection);
    });
}

void BackgroundSave::wait()
{
    if (worker_.joinable())
        worker_.join();
}
