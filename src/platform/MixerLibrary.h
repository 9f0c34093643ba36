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

    decltype(&::SDL_SetHint) set_hint = nullptr;
    decltype(&::SDL_InitSubSystem) init_sub_system = nullptr;
    decltype(&::SDL_QuitSubSystem) quit_sub_system = nullptr;
    decltype(&::SDL_RWFromConstMem) rw_from_const_mem = nullptr;
    decltype(&::Mix_OpenAudio) open_audio = nullptr;
    decltype(&::Mix_CloseAudio) close_audio = nullptr;
    decltype(&::Mix_AllocateChannels) allocate_channels = nullptr;
    decltype(&::Mix_LoadWAV_RW) load_wav_rw = nullptr;
    decltype(&::Mix_FreeChunk) free_chunk = nullptr;
    decltype(&::Mix_PlayChannel) play_channel = nullptr;
    decltype(&::Mix_HaltChannel) halt_channel = nullptr;
    decltype(&::Mix_Playing) playing = nullptr;

private:
    template<typename Function>
    bool resolve(QLibrary& library, const char* name, Function& function);

    QLibrary sdl_{QStringLiteral("SDL2-2.0"), 0};
    QLibrary mixer_{QStringLiteral("SDL2_mixer-2.0"), 0};
};

}  // namespace platform
