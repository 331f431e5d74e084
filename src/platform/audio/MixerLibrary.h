#pragma once
// The few SDL_mixer functions the mixer uses, reached through one table.
// On desktop builds that define SLIDORA_MIXER_AT_RUN_TIME the library is
// opened only when a sound device is wanted (a window), so headless runs
// and windows without sound never load it and the many codec libraries it
// brings; elsewhere (static builds) the table points at linked functions.
#include <SDL_mixer.h>

namespace platform::audio {

// One function a line; clang-format would reflow the list differently on
// every pass.
// clang-format off
#define SLIDORA_MIXER_FUNCTIONS(X) \
  X(Mix_Init)                      \
  X(Mix_Quit)                      \
  X(Mix_OpenAudioDevice)           \
  X(Mix_CloseAudio)                \
  X(Mix_AllocateChannels)          \
  X(Mix_QuerySpec)                 \
  X(Mix_LoadWAV_RW)                \
  X(Mix_FreeChunk)                 \
  X(Mix_PlayChannelTimed)          \
  X(Mix_HaltChannel)               \
  X(Mix_Playing)                   \
  X(Mix_Volume)                    \
  X(Mix_Pause)                     \
  X(Mix_Resume)
// clang-format on

struct MixerLibrary {
#define SLIDORA_MIXER_POINTER(name) decltype(&::name) name = nullptr;
  SLIDORA_MIXER_FUNCTIONS(SLIDORA_MIXER_POINTER)
#undef SLIDORA_MIXER_POINTER
};

// The table, opening the library on first use; nullptr (with a log line,
// once) when it cannot be found or lacks a function.
const MixerLibrary* mixerLibrary();
// The table if the library was opened before, else nullptr (never opens it).
const MixerLibrary* mixerLibraryIfOpen();

}  // namespace platform::audio
