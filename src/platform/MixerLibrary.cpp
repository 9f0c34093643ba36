#include "platform/MixerLibrary.h"

namespace platform {

template<typename Function>
bool MixerLibrary::resolve(QLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

bool MixerLibrary::load()
{
    if (!mixer_.load() || !sdl_.load())
        return false;
    return resolve(sdl_, "SDL_SetHint", SetHint) && resolve(sdl_, "SDL_InitSubSystem", InitSubSystem)
        && resolve(sdl_, "SDL_QuitSubSystem", QuitSubSystem) && resolve(sdl_, "SDL_RWFromConstMem", RWFromConstMem)
        && resolve(mixer_, "Mix_OpenAudio", OpenAudio) && resolve(mixer_, "Mix_CloseAudio", CloseAudio)
        && resolve(mixer_, "Mix_AllocateChannels", AllocateChannels) && resolve(mixer_, "Mix_LoadWAV_RW", LoadWAV_RW)
        && resolve(mixer_, "Mix_FreeChunk", FreeChunk) && resolve(mixer_, "Mix_PlayChannel", PlayChannel)
        && resolve(mixer_, "Mix_HaltChannel", HaltChannel) && resolve(mixer_, "Mix_Playing", Playing);
}

}  // namespace platform
