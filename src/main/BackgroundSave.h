#pragma once

#include "main/Settings.h"
#include "scores/HallOfFameReplays.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <thread>

class QObject;

// Writes a copy of the settings on a thread of its own, so that a slow disk
// (the write ends with a sync) never holds up the game. One save at a time,
// in the order they were started.
class BackgroundSave {
public:
    using Done = std::function<void(const QString& failure)>;

    BackgroundSave() = default;
    ~BackgroundSave();
    BackgroundSave(const BackgroundSave&) = delete;
    BackgroundSave& operator=(const BackgroundSave&) = delete;

    // Saves `snapshot`, the game's record when there is one, and the hall of
    // fame's replays, once the save under way has ended. `done` then runs in
    // the thread of `context`, from its event loop, with why a file could not
    // be written, or empty. `context` must outlive this object.
    void start(Settings snapshot, std::optional<QByteArray> record, HallOfFameReplays replays, QObject* context,
               Done done);

    // The same save, at once, in this thread.
    static QString save(const Settings& snapshot, const std::optional<QByteArray>& record,
                        const HallOfFameReplays& replays);

    // Where the record of the game in progress is kept.
    static QString record_file();
    // Where the replays of the hall of fame's entries are kept, with their index.
    static QString replays_folder();

    // Returns once every save started has ended.
    void wait();

private:
    std::thread worker_;
};
