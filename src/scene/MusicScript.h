#pragma once
// The audio host: the persistent object "music" on which the audio service
// plays every sound. It also handles the back key and counts down the
// advert cool-down once per second, being the one object that lives across
// scene loads.
#include "manager/AudioHost.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/components/AudioSource.h"

#include <string>
#include <vector>

// The advert cool-down it counts down is AudioHost::nTick (musicScript::nTick).
class musicScript : public platform::Behaviour, public AudioHost {
 public:
  static inline bool loaded = false;
  std::vector<platform::Ref<platform::AudioSource>> asgroups;  // one-shot sources, oldest first

  platform::AudioSource* PlayAudioClip(const std::string& clip, bool isloop) override;

  void start() override;
  void update() override;

  // Drops the 15 oldest one-shot sources once more than 30 are kept.
  void recycle();
  platform::Routine recycling();
  platform::Routine tick();

  // The scene loaded in the background when the first host starts.
  static constexpr const char* kMainMenuScene = "slidora/GameLevel/MainMenu";

 private:
  void onBackKey();
  // Presses the back control of the screen shown (game or level selection);
  // false when no such screen is shown.
  bool pressShownScreensBack();
  bool host_ = false;  // the first host; later ones (in later scenes) stay idle
};

// Buttons that pause and resume all audio output; the indicators show the state.
class AudioPauseToggle : public platform::Behaviour {
 public:
  bool active = true;
  platform::Ref<platform::GameObject> mute;
  platform::Ref<platform::GameObject> unmute;

  void mute1();
  void unmute2();
};

class audio : public AudioPauseToggle {};

class music : public AudioPauseToggle {
 public:
  // Loads the scene with build index 5.
  void close1();
};
