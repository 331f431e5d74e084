#pragma once
// The service singleton: loads the stored progress and settings into
// GameData once per process and starts the language and leaderboard
// services. Every entry point of the game calls init() first; the first call
// does the work and later calls return at once. A plain object, not attached
// to any scene object. Main thread only.
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/components/AudioSource.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class ShowResult;  // services/Adverts.h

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

  // ---- Audio service: sounds by name ("click" is the clip "sound/click"),
  // played on the audio host under the stored music and effects settings.
  // Plays the loop `name` unless it already plays (or force is set).
  void playMusic(const std::string& name, bool force);
  // Plays an effect once; nullptr when there is no host, the effects are
  // muted or the clip is missing.
  platform::AudioSource* playSfx(const std::string& name);
  void stopAllSFX();
  void stopBGMusic();
  // Stops the first source on the host playing that clip name ("" : the first source).
  void stopMusic(const std::string& name);

  // ---- Hint grants: the hint shop's rows and the rewarded video. Every
  // change of the stock is stored at once and shown by the game screen.
  // Grants pack "pack" + index (the shop's rows 0 to 3).
  void buy(int index);
  // "pack0" +20, "pack1" +50, "pack2" +100 hints; "pack3" plays a rewarded video.
  void purchansedCallback(const std::string& id);
  // Shows the video network's default placement when it is ready.
  void ShowRewardedAd();
  // A video watched to the end grants the reward; other results are only logged.
  void HandleShowResult(ShowResult result);
  // +2 hints, written to disk at once.
  void makeReward();
  // The advert networks start on their own (NetworkAAds, network C); nothing to do here.
  void initAds() {}
  // Arms the advert cool-down (30 s) while adverts are on and it has run out.
  void showInterestitial();

  // ---- Leaderboard: the solved-level count after sign-in and after every win.
  // The sign-in's answer: on success the friends and achievements are
  // loaded, the player counts as signed in and the count is submitted.
  void HandleAuthenticated(bool success);
  // Submits bestScore to the leaderboard LEADER_BOARD_ID once signed in.
  void submitGameCenter();
  void ReportScore(const std::string& board, int64_t score);
  // Opens the leaderboard screen when signed in.
  void ShowLeaderboard();
  void ReportProgress(const std::string& achievement, double progress);
  void ShowAchievements();

  platform::Ref<platform::GameObject> music;                     // the audio host
  std::vector<platform::Ref<platform::AudioSource>> currentSFX;  // stopped by stopAllSFX
  std::map<std::string, int32_t> sfxdic;                         // sound name -> 1 while registered
  platform::Ref<platform::AudioSource> bgMusic;                  // the current background loop
  std::string musicName;                                         // the current background loop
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
