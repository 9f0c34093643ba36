#pragma once

#include <QByteArray>

struct Mix_Chunk;

namespace platform {

// Plays WAV data on one channel without waiting for it: a new sound cuts the
// one still playing. Without an audio device every call quietly does nothing.
class SoundOutput {
public:
    static SoundOutput& instance();

    void play(const QByteArray& wav);
    bool available();

    bool playing() const;

    // Closes the device; a sound still playing stops.
    void close();

    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

private:
    SoundOutput() = default;
    ~SoundOutput();
    bool openDevice();
    void releaseChunk();

    enum class State { Closed, Open, Unavailable };
    State state_ = State::Closed;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace platform
