/*
 * Passes WAV data from the callers to one worker thread through a single pending slot guarded by
 * the mutex. play() fills the slot, starting the thread if none runs, and wakes run(), which
 * empties it and starts the sound with the mutex released. available() and playing() look at the
 * device only once the slot is empty and the worker not busy. close() ends the thread, which
 * closes the device on its way out.
 */
#include "platform/SoundOutput.h"

#include "platform/MixerLibrary.h"

namespace platform {

namespace {
constexpr int kChannel = 0;
}

SoundOutput& SoundOutput::instance()
{
    static SoundOutput output;
    return output;
}

SoundOutput::SoundOutput() = default;

SoundOutput::~SoundOutput()
{
    close();
}

void SoundOutput::play(const QByteArray& wav)
{
    std::lock_guard lock(mutex_);
    if (!worker_.joinable()) {
        stopping_ = false;
        worker_ = std::thread(&SoundOutput::run, this);
    }
    // A sound the worker has not yet taken is replaced: of two calls made while the device is
    // still opening, only the second is heard.
    pending_ = wav;
    wake_.notify_one();
}

void SoundOutput::wait_until_idle(std::unique_lock<std::mutex>& lock)
{
    idle_.wait(lock, [this] { return !busy_ && !pending_; });
}

bool SoundOutput::available()
{
    std::unique_lock lock(mutex_);
    wait_until_idle(lock);
    return device_ == Device::Open;
}

bool SoundOutput::playing()
{
    std::unique_lock lock(mutex_);
    wait_until_idle(lock);
    return device_ == Device::Open && mixer_->playing(kChannel) != 0;
}

void SoundOutput::close()
{
    {
        std::unique_lock lock(mutex_);
        if (!worker_.joinable())
            return;
        stopping_ = true;
        wake_.notify_one();
    }
    // Joined without the mutex, which run() needs to see stopping_ and finish.
    worker_.join();
}

void SoundOutput::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (stopping_)
            break;
        const QByteArray wav = std::move(*pending_);
        pending_.reset();
        // Set before unlocking, because pending_ is already empty and waiters would otherwise take
        // the worker for idle.
        busy_ = true;
        lock.unlock();
        start(wav);
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
    close_device();
    pending_.reset();
    idle_.notify_all();
}

void SoundOutput::open_device()
{
    // Set first, so each early return leaves Unavailable. start() opens only from Closed, so a
    // failure is not retried until close_device() resets the state.
    device_ = Device::Unavailable;
    if (!mixer_) {
        mixer_ = std::make_unique<MixerLibrary>();
        if (!mixer_->load()) {
            mixer_.reset();
            return;
        }
    }
    // SDL would otherwise take over SIGINT and SIGTERM when it starts, and the
    // game would no longer end, and save, on them.
    mixer_->set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (mixer_->init_sub_system(SDL_INIT_AUDIO) != 0)
        return;
    if (mixer_->open_audio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        mixer_->quit_sub_system(SDL_INIT_AUDIO);
        return;
    }
    mixer_->allocate_channels(1);
    device_ = Device::Open;
}

void SoundOutput::start(const QByteArray& wav)
{
    if (device_ == Device::Closed)
        open_device();
    if (device_ != Device::Open)
        return;
    SDL_RWops* source = mixer_->rw_from_const_mem(wav.constData(), static_cast<int>(wav.size()));
    Mix_Chunk* next = source ? mixer_->load_wav_rw(source, 1) : nullptr;
    // Data that cannot be loaded leaves the current sound playing.
    if (!next)
        return;
    // The channel may still be reading the old chunk, so it stops before that is freed.
    mixer_->halt_channel(kChannel);
    if (chunk_)
        mixer_->free_chunk(chunk_);
    chunk_ = next;
    mixer_->play_channel(kChannel, chunk_, 0);
}

void SoundOutput::close_device()
{
    if (device_ == Device::Open) {
        mixer_->halt_channel(kChannel);
        if (chunk_)
            mixer_->free_chunk(chunk_);
        chunk_ = nullptr;
        mixer_->close_audio();
        mixer_->quit_sub_system(SDL_INIT_AUDIO);
    }
    device_ = Device::Closed;
}

}  // namespace platform
