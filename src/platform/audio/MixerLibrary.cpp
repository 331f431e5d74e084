/*
 * Obtains the SDL_mixer function table once and remembers the outcome, be it a table or null. The
 * build picks one of two open() functions, which either loads the library or points at linked
 * functions; the two public functions share what it returned.
 */
#include "platform/audio/MixerLibrary.h"

#include "platform/Log.h"

#include <SDL.h>

namespace platform::audio {
namespace {

bool opened = false;
const MixerLibrary* table = nullptr;

#ifdef SLIDORA_MIXER_AT_RUN_TIME
const MixerLibrary* open() {
  static MixerLibrary library;
  const char* names[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"};
  void* handle = nullptr;
  for (const char* name : names)
    if ((handle = SDL_LoadObject(name))) break;
  if (!handle) {
    log::info("The sound library SDL2_mixer was not found: {}", SDL_GetError());
    return nullptr;
  }
  bool complete = true;
// Looks up one function under its own name and notes whether it was found, so that a table with
// gaps is never handed out.
#define SLIDORA_MIXER_LOAD(name)                                                            \
  library.name = reinterpret_cast<decltype(library.name)>(SDL_LoadFunction(handle, #name)); \
  complete = complete && library.name != nullptr;
  SLIDORA_MIXER_FUNCTIONS(SLIDORA_MIXER_LOAD)
#undef SLIDORA_MIXER_LOAD
  if (!complete) {
    log::info("The sound library SDL2_mixer lacks a function it should have");
    SDL_UnloadObject(handle);
    return nullptr;
  }
  return &library;  // stays loaded until the process ends
}
#else
const MixerLibrary* open() {
  static const MixerLibrary library{
#define SLIDORA_MIXER_LINKED(name) &::name,
      SLIDORA_MIXER_FUNCTIONS(SLIDORA_MIXER_LINKED)
#undef SLIDORA_MIXER_LINKED
  };
  return &library;
}
#endif

}  // namespace

const MixerLibrary* mixerLibrary() {
  if (!opened) {
    // Set whatever open() returns, so a failed search counts as done and is not repeated.
    opened = true;
    table = open();
  }
  return table;
}

const MixerLibrary* mixerLibraryIfOpen() { return opened ? table : nullptr; }

}  // namespace platform::audio
