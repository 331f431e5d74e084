#pragma once
// Playback kept as bookkeeping only: each voice counts the seconds it has
// played on the game clock and ends after its clip's length unless it
// loops. Used when no sound may or can be output, so headless runs behave
// the same on every machine.
#include "platform/audio/Clip.h"

#include <cstddef>
#include <unordered_map>

namespace platform::audio {

class VirtualVoices {
 public:
  VoiceId start(VoiceId id, double lengthSeconds, bool loop, float volume);
  void stop(VoiceId id) { voices_.erase(id); }
  void stopAll() { voices_.clear(); }
  bool playing(VoiceId id) const { return voices_.count(id) != 0; }
  void setVolume(VoiceId id, float volume);
  float volume(VoiceId id) const;
  // Seconds played so far; 0 for an unknown voice.
  double elapsed(VoiceId id) const;

  // Moves every voice on by seconds; nothing moves while paused. A voice
  // that has played its whole length ends.
  void advance(double seconds);
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  size_t count() const { return voices_.size(); }

 private:
  struct Voice {
    double length = 0;
    double elapsed = 0;
    bool loop = false;
    float volume = 1;
  };
  std::unordered_map<VoiceId, Voice> voices_;
  bool paused_ = false;
};

}  // namespace platform::audio
