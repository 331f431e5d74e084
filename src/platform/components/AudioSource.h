#pragma once
// An audio source on an object: plays its clip once or in a loop through the
// mixer. The distance roll-off settings are kept for the platform's spatial
// mixing; the 2D game plays every source at full level. A source stops when
// its object is destroyed.
#include "platform/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

namespace audio {
class Clip;
}

enum class RolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Behaviour {
 public:
  std::string clip;  // resource path, e.g. "sound/click"
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  float volume = 1;
  float minDistance = 1;
  float maxDistance = 500;
  RolloffMode rolloffMode = RolloffMode::Logarithmic;

  // Starts the clip from the beginning (stopping what this source played).
  void play();
  void stop();
  bool isPlaying() const;
  // Plays a clip once on top of what the source plays.
  void playOneShot(const std::string& clipPath, float volumeScale = 1);
  // True when the clip resource exists and decodes.
  bool hasClip() const { return clipExists(clip); }
  static bool clipExists(const std::string& path);

  // The global pause of all audio output.
  static void setPaused(bool paused);
  static bool paused();

  void awake() override;
  void onDestroy() override;

 private:
  std::uint64_t voice_ = 0;
  bool playingWithoutMixer_ = false;  // state kept when no mixer exists (unit tests)
};

// Clips by resource path, loaded once.
std::shared_ptr<audio::Clip> loadClip(const std::string& path);

}  // namespace platform
