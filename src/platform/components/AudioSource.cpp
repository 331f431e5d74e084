/*
 * Resolves a resource path to a decoded clip and hands it to the mixer, keeping the voice number
 * that comes back. Starting, stopping and asking whether the source plays all work on that one
 * voice, while one-shots run beside it unremembered. Without a mixer a flag stands in for the
 * voice, so the playing state can still be followed.
 */
#include "platform/components/AudioSource.h"

#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/audio/Mixer.h"
#include "platform/resources/Resources.h"

#include <map>

namespace platform {

namespace {
bool globalPause = false;
}

// The result is cached even when it is null, so a path that failed once stays null for the rest of
// the run. A call without a mixer returns before the cache and can therefore succeed later.
std::shared_ptr<audio::Clip> loadClip(const std::string& path) {
  if (!Services::mixer || path.empty()) return nullptr;
  static std::map<std::string, std::shared_ptr<audio::Clip>> cache;  // a missing clip logs once
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<audio::Clip> clip;
  if (auto file = Resources::find(path, ResourceKind::Audio)) clip = Services::mixer->loadClip(file->string());
  cache[path] = clip;
  return clip;
}

bool AudioSource::clipExists(const std::string& path) {
  if (Services::mixer) return loadClip(path) != nullptr;
  if (path.empty()) return false;
  static std::map<std::string, bool> known;  // a missing clip logs once
  auto it = known.find(path);
  // Without a mixer nothing is decoded: being found is enough to count as existing.
  if (it == known.end()) it = known.emplace(path, Resources::find(path, ResourceKind::Audio).has_value()).first;
  return it->second;
}

void AudioSource::play() {
  stop();
  if (!Services::mixer) {
    playingWithoutMixer_ = !clip.empty();
    return;
  }
  auto c = loadClip(clip);
  if (!c) return;
  // A muted source still gets a voice, at volume 0, so isPlaying can be true for it.
  voice_ = Services::mixer->play(c, loop, mute ? 0.0f : volume);
}

void AudioSource::stop() {
  playingWithoutMixer_ = false;
  if (Services::mixer && voice_) Services::mixer->stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (!Services::mixer) return playingWithoutMixer_;
  return voice_ && Services::mixer->isPlaying(voice_);
}

void AudioSource::playOneShot(const std::string& clipPath, float volumeScale) {
  if (!Services::mixer) return;
  // The voice number is dropped, so stop() does not end a one-shot. A volume of 0.5 with a scale
  // of 0.5 plays at 0.25.
  if (auto c = loadClip(clipPath)) Services::mixer->play(c, false, mute ? 0.0f : volume * volumeScale);
}

void AudioSource::setPaused(bool paused) {
  globalPause = paused;
  if (Services::mixer) Services::mixer->pauseAll(paused);
}

bool AudioSource::paused() { return globalPause; }

void AudioSource::awake() {
  if (playOnAwake) play();
}

void AudioSource::onDestroy() { stop(); }

void registerAudioSource() {
  registerType<AudioSource>("AudioSource", [](auto& t) {
    t.field("clip", &AudioSource::clip);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("mute", &AudioSource::mute);
    t.field("volume", &AudioSource::volume);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("maxDistance", &AudioSource::maxDistance);
    t.field("rolloffMode", &AudioSource::rolloffMode);
    t.op("play", &AudioSource::play);
    t.op("stop", &AudioSource::stop);
  });
}

}  // namespace platform
