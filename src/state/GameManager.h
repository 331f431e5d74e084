#pragma once
// The service singleton: loads the stored progress and settings into
// GameData once per process and starts the language and leaderboard
// services. Every entry point of the game calls init() first; the first call
// does the work and later calls return at once. A plain object, not attached
// to any scene object. Main thread only.
#include "platform/GameObject.h"
#include "platform/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class GameManager {
 public:
  // The singleton; on the first call it is created and looks up the audio
  // host, the scene object named "music" (null when there is none).
  static GameManager& getInstance();

  // Loads, once per process: the solved state of every level, the progress
  // of every difficulty, the solved-level count, the sound settings and the
  // hints left. Values that cannot be right (a negative hint count, progress
  // outside a difficulty) are corrected with a warning.
  void init();

  // The last active scene object named `objname`, or null.
  platform::GameObject* getObjectByName(std::string_view objname) const;

  // Forgets the singleton and the loaded state, as at a new process start
  // (tests and tools).
  static void discard();

  platform::Ref<platform::GameObject> music;  // the audio host
  std::map<std::string, int32_t> sfxdic;      // sound name -> 1 while registered
  std::string musicName;                      // the current background loop
  bool noToggleSound = false;
  bool isAuthored = false;  // signed in to the leaderboard

 private:
  void initPurchase();
  void initLocalize();
  void initGameCenter();
  void loadProgress();

  static inline std::unique_ptr<GameManager> instance;
  static inline bool inited = false;
};
