#pragma once
// A decoded sound, shared by every voice that plays it. The mixer that
// loaded it frees the samples when it shuts down; a handle kept longer
// stays a valid object that no longer plays.
#include <cstdint>
#include <string>

struct Mix_Chunk;

namespace platform::audio {

// Names one playback of a clip. Ids are never reused within a mixer, so an
// old id simply reports "not playing".
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class Clip {
 public:
  Clip(Mix_Chunk* chunk, double lengthSeconds, std::string path);
  ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  double lengthSeconds() const { return lengthSeconds_; }
  const std::string& path() const { return path_; }

  Mix_Chunk* chunk() const { return chunk_; }
  void release();

 private:
  Mix_Chunk* chunk_;
  double lengthSeconds_;
  std::string path_;
};

}  // namespace platform::audio
