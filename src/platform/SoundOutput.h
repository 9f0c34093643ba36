#pragma once

#include <QByteArray>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

struct Mix_Chunk;

namespace platform {

class MixerLibrary;

// Plays WAV data on one channel without waiting for it: a new sound cuts the
// one still playing. The audio device is opened, and every sound started, on
// a thread of its own, so a slow or absent sound system never holds up the
// game. Without an audio device every call quietly does nothing.
class SoundOutput {
public:
    static SoundOutput& instance();

    void play(const QByteArray& wav);

    // These two wait until every sound handed to play() has been started.
    bool available();
    bool playing();

    // Closes the device; a sound still playing stops. The next play() opens it again.
    void close();

    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

private:
    SoundOutput();
    ~SoundOutput();

    enum class Device { Closed, Open, Unavailable };

    void run();
    void open_device();
    void start(const QByteArray& wav);
    void close_device();
    void wait_until_idle(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<QByteArray> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;

    // Touched by the worker only, or while it is idle.
    std::unique_ptr<MixerLibrary> mixer_;
    Device device_ = Device::Closed;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace platform
