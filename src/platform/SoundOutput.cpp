#include "platform/SoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform {

namespace {
constexpr int kChannel = 0;
}

SoundOutput& SoundOutput::instance()
{
    static SoundOutput output;
    return output;
}

SoundOutput::~SoundOutput()
{
    close();
}

bool SoundOutput::available()
{
    if (state_ == State::Closed)
        state_ = openDevice() ? State::Open : State::Unavailable;
    return state_ == State::Open;
}

bool SoundOutput::openDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    return true;
}

void SoundOutput::play(const QByteArray& wav)
{
    if (!available())
        return;
    SDL_RWops* source = SDL_RWFromConstMem(wav.constData(), static_cast<int>(wav.size()));
    Mix_Chunk* next = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!next)
        return;
    releaseChunk();
    chunk_ = next;
    Mix_PlayChannel(kChannel, chunk_, 0);
}

bool SoundOutput::playing() const
{
    return state_ == State::Open && Mix_Playing(kChannel) != 0;
}

void SoundOutput::releaseChunk()
{
    if (!chunk_)
        return;
    Mix_HaltChannel(kChannel);
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

void SoundOutput::close()
{
    if (state_ == State::Unavailable)
        state_ = State::Closed;
    if (state_ != State::Open)
        return;
    releaseChunk();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_ = State::Closed;
}

}  // namespace platform
