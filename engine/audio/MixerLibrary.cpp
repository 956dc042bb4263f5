/*
 * Loads SDL_mixer at run time and fills a table of function pointers that the audio code calls
 * through Mixer(). The table is handed out only when every function was found, so callers need not
 * test single pointers.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <optional>
#include <stdexcept>

namespace kl {
namespace {

template <typename Function>
bool Bind(void* object, const char* name, Function& slot) {
    // The slot's own type, taken from the SDL_mixer header, decides the cast, so name and slot
    // must be paired correctly by the caller.
    slot = reinterpret_cast<Function>(SDL_LoadFunction(object, name));
    return slot != nullptr;
}

std::optional<MixerLibrary> Open() {
    void* object = SDL_LoadObject(KITLINE_MIXER_LIBRARY);
    if (object == nullptr) {
        log::Error("Audio device: {} could not be loaded: {}", KITLINE_MIXER_LIBRARY, SDL_GetError());
        return std::nullopt;
    }
    MixerLibrary m;
    // The chain stops at the first missing function, so SDL_GetError below describes that one.
    bool bound = Bind(object, "Mix_Init", m.Init) && Bind(object, "Mix_Quit", m.Quit) &&
                 Bind(object, "Mix_OpenAudio", m.OpenAudio) && Bind(object, "Mix_CloseAudio", m.CloseAudio) &&
                 Bind(object, "Mix_QuerySpec", m.QuerySpec) &&
                 Bind(object, "Mix_AllocateChannels", m.AllocateChannels) &&
                 Bind(object, "Mix_LoadWAV_RW", m.LoadWAV_RW) && Bind(object, "Mix_FreeChunk", m.FreeChunk) &&
                 Bind(object, "Mix_PlayChannel", m.PlayChannel) && Bind(object, "Mix_Playing", m.Playing) &&
                 Bind(object, "Mix_HaltChannel", m.HaltChannel) && Bind(object, "Mix_Volume", m.Volume) &&
                 Bind(object, "Mix_QuickLoad_RAW", m.QuickLoad_RAW) && Bind(object, "Mix_RegisterEffect", m.RegisterEffect);
    if (!bound) {
        log::Error("Audio device: {} lacks a function: {}", KITLINE_MIXER_LIBRARY, SDL_GetError());
        SDL_UnloadObject(object);
        return std::nullopt;
    }
    // Kept loaded until the process ends: clips may be freed as late as that.
    return m;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load() {
    // Initialised once, failure included: an empty result is kept, and later calls return null
    // without another attempt.
    static const std::optional<MixerLibrary> library = Open();
    return library ? &*library : nullptr;
}

// Loads the library itself if nothing has yet, and throws rather than return a table that could
// not be filled.
const MixerLibrary& Mixer() {
    const MixerLibrary* library = MixerLibrary::Load();
    if (library == nullptr) throw std::logic_error("SDL_mixer is used before the audio device opened");
    return *library;
}

}  // namespace kl
