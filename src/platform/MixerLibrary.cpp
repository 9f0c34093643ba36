/*
 * Loads two libraries at run time and looks up their functions by name into typed pointers. The
 * pointers may be called only after load() has returned true.
 */
#include "platform/MixerLibrary.h"

namespace platform {

template<typename Function>
bool MixerLibrary::resolve(QLibrary& library, const char* name, Function& function)
{
    // The cast checks nothing: name and pointer must belong to the same function.
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

bool MixerLibrary::load()
{
    if (!mixer_.load() || !sdl_.load())
        return false;
    // The chain stops at the first name not found, so on a first call the later pointers stay
    // null.
    return resolve(sdl_, "SDL_SetHint", set_hint) && resolve(sdl_, "SDL_InitSubSystem", init_sub_system)
        && resolve(sdl_, "SDL_QuitSubSystem", quit_sub_system) && resolve(sdl_, "SDL_RWFromConstMem", rw_from_const_mem)
        && resolve(mixer_, "Mix_OpenAudio", open_audio) && resolve(mixer_, "Mix_CloseAudio", close_audio)
        && resolve(mixer_, "Mix_AllocateChannels", allocate_channels) && resolve(mixer_, "Mix_LoadWAV_RW", load_wav_rw)
        && resolve(mixer_, "Mix_FreeChunk", free_chunk) && resolve(mixer_, "Mix_PlayChannel", play_channel)
        && resolve(mixer_, "Mix_HaltChannel", halt_channel) && resolve(mixer_, "Mix_Playing", playing);
}

}  // namespace platform
