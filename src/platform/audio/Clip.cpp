#include "platform/audio/Clip.h"

#include <SDL_mixer.h>

#include <utility>

namespace platform::audio {

Clip::Clip(Mix_Chunk* chunk, double lengthSeconds, std::string path)
    : chunk_(chunk), lengthSeconds_(lengthSeconds), path_(std::move(path)) {}

Clip::~Clip() { release(); }

void Clip::release() {
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
}

}  // namespace platform::audio
