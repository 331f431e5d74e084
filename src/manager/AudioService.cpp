// The audio service of GameManager: music loops and effects by name on the
// persistent audio host, gated by the stored settings (1 mutes).
#include "manager/AudioHost.h"
#include "manager/GameManager.h"
#include "platform/Log.h"
#include "state/GameData.h"

using namespace platform;

namespace {

std::string clipPath(const std::string& name) { return "sound/" + name; }

// Null when the music object is gone or carries no AudioHost; callers then play nothing.
AudioHost* hostOf(const Ref<GameObject>& music) {
  GameObject* host = music.get();
  return host ? host->getComponent<AudioHost>() : nullptr;
}

}  // namespace

void GameManager::playMusic(const std::string& name, bool force) {
  if (!force && bgMusic && musicName == name) return;  // the loop already plays
  AudioHost* host = hostOf(music);
  if (!host) return;
  const std::string clip = clipPath(name);
  // Muting returns before the current loop is stopped, so a call made while muted leaves it alone.
  if (GameData::getInstance().isSoundOn != 0) return;
  if (AudioSource* current = bgMusic.get()) current->stop();
  AudioSource* source = host->PlayAudioClip(clip, true);
  // Only names that begin with "bg" are remembered as the background loop. A missing clip leaves
  // bgMusic empty, so the next call with the same name tries again.
  if (name.rfind("bg", 0) == 0) {
    bgMusic = source ? source->refAs<AudioSource>() : Ref<AudioSource>();
    musicName = name;
  }
}

AudioSource* GameManager::playSfx(const std::string& name) {
  AudioHost* host = hostOf(music);
  if (!host) return nullptr;
  const std::string clip = clipPath(name);
  if (GameData::getInstance().isSfxOn != 0) return nullptr;
  AudioSource* source = host->PlayAudioClip(clip, false);
  // A name is recorded once, until stopAllSFX or stopMusic resets its mark.
  if (source && sfxdic[name] != 1) {
    currentSFX.push_back(source->refAs<AudioSource>());
    sfxdic[name] = 1;
  }
  return source;
}

void GameManager::stopAllSFX() {
  for (auto& ref : currentSFX)
    if (AudioSource* source = ref.get()) source->stop();  // recycled ones are gone
  currentSFX.clear();
  sfxdic.clear();
}

void GameManager::stopBGMusic() {
  if (AudioSource* source = bgMusic.get()) {
    source->stop();
    // Clearing the name lets playMusic start the same loop again without force.
    musicName.clear();
  }
}

void GameManager::stopMusic(const std::string& name) {
  GameObject* host = music.get();
  if (!host) return;
  const std::string clip = clipPath(name);
  for (AudioSource* source : host->getComponentsInChildren<AudioSource>(true)) {
    // An empty name stops the first source found and no other.
    if (name.empty()) {
      source->stop();
      return;
    }
    if (source->clip == clip) {
      source->stop();
      // The count check keeps operator[] from adding names that were never recorded.
      if (sfxdic.count(name)) sfxdic[name] = 0;
      return;
    }
  }
}
