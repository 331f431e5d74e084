/*
 * Owns one decoded chunk and gives it back to the mixer library at most once, because release()
 * clears the pointer after freeing it.
 */
#include "platform/audio/Clip.h"

#include "platform/audio/MixerLibrary.h"

#include <utility>

namespace platform::audio {

Clip::Clip(Mix_Chunk* chunk, double lengthSeconds, std::string path)
    : chunk_(chunk), lengthSeconds_(lengthSeconds), path_(std::move(path)) {}

Clip::~Clip() { release(); }

void Clip::release() {
  if (chunk_)
    if (const MixerLibrary* mix = mixerLibraryIfOpen()) mix->Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
}

}  // namespace platform::audio
