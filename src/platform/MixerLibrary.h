#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <QLibrary>

namespace platform {

// SDL2_mixer, loaded when the first sound is due rather than when the program
// starts: the mixer brings dozens of codec libraries that would otherwise
// slow down and enlarge every start.
class MixerLibrary {
public:
    // False when the libraries or one of their functions cannot be found.
    bool load();

    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_RWFromConstMem) RWFromConstMem = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;

private:
    template<typename Function>
    bool resolve(QLibrary& library, const char* name, Function& function);

    QLibrary sdl_{QStringLiteral("SDL2-2.0"), 0};
    QLibrary mixer_{QStringLiteral("SDL2_mixer-2.0"), 0};
};

}  // namespace platform
