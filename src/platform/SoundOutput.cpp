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
    pending_ = wav;
    wake_.notify_one();
}

void SoundOutput::waitUntilIdle(std::unique_lock<std::mutex>& lock)
{
    idle_.wait(lock, [this] { return !busy_ && !pending_; });
}

bool SoundOutput::available()
{
    std::unique_lock lock(mutex_);
    waitUntilIdle(lock);
    return device_ == Device::Open;
}

bool SoundOutput::playing()
{
    std::unique_lock lock(mutex_);
    waitUntilIdle(lock);
    return device_ == Device::Open && mixer_->Playing(kChannel) != 0;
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
        busy_ = true;
        lock.unlock();
        start(wav);
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
    closeDevice();
    pending_.reset();
    idle_.notify_all();
}

void SoundOutput::openDevice()
{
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
    mixer_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (mixer_->InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    if (mixer_->OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        mixer_->QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_->AllocateChannels(1);
    device_ = Device::Open;
}

void SoundOutput::start(const QByteArray& wav)
{
    if (device_ == Device::Closed)
        openDevice();
    if (device_ != Device::Open)
        return;
    SDL_RWops* source = mixer_->RWFromConstMem(wav.constData(), static_cast<int>(wav.size()));
    Mix_Chunk* next = source ? mixer_->LoadWAV_RW(source, 1) : nullptr;
    if (!next)
        return;
    mixer_->HaltChannel(kChannel);
    if (chunk_)
        mixer_->FreeChunk(chunk_);
    chunk_ = next;
    mixer_->PlayChannel(kChannel, chunk_, 0);
}

void SoundOutput::closeDevice()
{
    if (device_ == Device::Open) {
        mixer_->HaltChannel(kChannel);
        if (chunk_)
            mixer_->FreeChunk(chunk_);
        chunk_ = nullptr;
        mixer_->CloseAudio();
        mixer_->QuitSubSystem(SDL_INIT_AUDIO);
    }
    device_ = Device::Closed;
}

}  // namespace platform
