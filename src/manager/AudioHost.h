#pragma once
// The audio host as the audio service sees it: the one persistent object on
// which every sound plays. The scene's host behaviour implements it; the
// service finds it on the object "music" and plays through it.
#include "platform/components/AudioSource.h"

#include <string>

class AudioHost {
 public:
  virtual ~AudioHost() = default;

  // The source that plays `clip` (a resource path), or nullptr when the clip
  // is absent. A loop source already playing that clip is restarted, never
  // duplicated.
  virtual platform::AudioSource* PlayAudioClip(const std::string& clip, bool isloop) = 0;

  // Seconds left in the advert cool-down: armed by the service after a win,
  // counted down once per second by the host. Class-wide, so it runs on
  // while no host exists.
  static inline int nTick = 0;
};
