#pragma once

#include "scores/HallOfFameReplays.h"
#include "settings/Settings.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

class QObject;

// Writes a copy of the settings, the record of the game in progress and the
// hall of fame's replays as one step: a program stopped at any moment of a
// save leaves them all as they were before it or all as it left them (the
// next start finishes a save that was cut short). The write runs on a thread
// of its own, so that a slow disk (each file ends with a sync) never holds up
// the game. One save at a time, in the order they were started.
class BackgroundSave {
public:
    // A file a save could not write, and why.
    struct Failure {
        enum class Part { Settings, Record, HallOfFameReplays, LastSave };
        Part part = Part::Settings;
        QString file;
        QString reason;
    };
    using Failures = std::vector<Failure>;
    using Done = std::function<void(const Failures& failures)>;

    BackgroundSave() = default;
    ~BackgroundSave();
    BackgroundSave(const BackgroundSave&) = delete;
    BackgroundSave& operator=(const BackgroundSave&) = delete;

    // Saves `snapshot`, the game's record when there is one, and the hall of
    // fame's replays, once the save under way has ended. `done` then runs in
    // the thread of `context`, from its event loop, with the files that
    // could not be written. `context` must outlive this object.
    void start(Settings snapshot, std::optional<QByteArray> record, HallOfFameReplays replays, QObject* context,
               Done done);

    // The same save, at once, in this thread.
    static Failures save(const Settings& snapshot, const std::optional<QByteArray>& record,
                         const HallOfFameReplays& replays);

    // Before anything is read at start-up: what a save cut short still had
    // to write is written, and the scratch files of writes cut short are
    // removed. What could not be written.
    static Failures finish_interrupted_save();

    // Where the record of the game in progress is kept.
    static QString record_file();
    // Where the replays of the hall of fame's entries are kept, with their index.
    static QString replays_folder();
    // Where a save puts what it is about to write, until all is written.
    static QString journal_file();

    // Returns once every save started has ended.
    void wait();

private:
    std::thread worker_;
};
