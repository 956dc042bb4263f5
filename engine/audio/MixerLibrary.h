#pragma once
// SDL_mixer, opened the first time the audio device opens rather than when the process
// starts: with its codecs it brings some fifty shared libraries, over ten milliseconds of
// every start-up, and programs that never sound (the stage driver, most tests) need none.
#include <SDL_mixer.h>

namespace kl {

struct MixerLibrary {
    // The library's functions, loaded on the first call; null (after a logged line, the
    // first time) when it cannot be opened.
    static const MixerLibrary* Load();

    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_RegisterEffect) RegisterEffect = nullptr;
};

// The library once loaded: for code that runs only while the audio device is open, or on
// what it made (a clip).
const MixerLibrary& Mixer();

}  // namespace kl
