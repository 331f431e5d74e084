/*
 * Ages simulated voices by the seconds passed to advance(). A voice is in the map only until it
 * ends or is stopped, so an unknown id reads as volume 0 and position 0.
 */
#include "platform/audio/VirtualVoices.h"

#include <cmath>

namespace platform::audio {

VoiceId VirtualVoices::start(VoiceId id, double lengthSeconds, bool loop, float volume) {
  voices_[id] = Voice{lengthSeconds, 0, loop, volume};
  return id;
}

void VirtualVoices::setVolume(VoiceId id, float volume) {
  if (const auto it = voices_.find(id); it != voices_.end()) it->second.volume = volume;
}

float VirtualVoices::volume(VoiceId id) const {
  const auto it = voices_.find(id);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

double VirtualVoices::elapsed(VoiceId id) const {
  const auto it = voices_.find(id);
  return it == voices_.end() ? 0.0 : it->second.elapsed;
}

void VirtualVoices::advance(double seconds) {
  // Written as a negation so that NaN is turned away along with negative times.
  if (paused_ || !(seconds >= 0)) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    voice.elapsed += seconds;
    // A 2 second loop at 1.5 moved on by 1 lands at 0.5. Zero length skips fmod, which would give
    // NaN.
    if (voice.loop) {
      // Keep the position within one turn so it stays meaningful however long it runs.
      if (voice.length > 0) voice.elapsed = std::fmod(voice.elapsed, voice.length);
      ++it;
    } else if (voice.elapsed >= voice.length) {
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::audio
