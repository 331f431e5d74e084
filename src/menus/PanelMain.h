#pragma once
// The main menu: title, the slide to level selection, the music and effects
// toggles (ticked mutes; stored as "sound" and "sfx"), store pages, the hint
// shop, the leaderboard, and a five-star rating dialog whose outcome can end
// the application. The class-level instance hands its effects toggle to
// DirectSounds, which gates every screen's direct click sources.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "scene/RatingDialog.h"
#include "platform/Routine.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Image.h"
#include "platform/components/Toggle.h"

#include <array>
#include <string>
#include <vector>

class PanelMain : public platform::Behaviour {
 public:
  static inline platform::Ref<PanelMain> instance;

  std::string subject = "Trundlewick";
  std::string body;  // the store page; no operation reads it
  platform::Ref<platform::GameObject> Exitanim;
  platform::Ref<platform::Toggle> toggleMusic;
  platform::Ref<platform::Toggle> toggleSFX;
  platform::Ref<platform::Image> mask;
  platform::Ref<platform::GameObject> rateapp;
  platform::Ref<platform::GameObject> feedBack_Page;
  std::string sound1;  // clip resource path of the menu's button sound
  platform::Ref<platform::AudioSource> music;
  platform::Ref<platform::AudioSource> buttonSound;
  platform::Ref<platform::GameObject> mExitManager;
  platform::Ref<platform::GameObject> mmana;
  std::array<platform::Vec3, 4> corners{};
  float moveX = 0;
  platform::Ref<platform::GameObject> all_level;
  platform::Ref<platform::GameObject> all_mainMenu;
  platform::Ref<platform::GameObject> panelShop;
  bool sfxInited = false;
  std::vector<platform::Ref<platform::GameObject>> starts;  // 1 to 5 the stars; 0 one more mark
  int ratedStar = 0;
  platform::Ref<platform::GameObject> tost;
  platform::Ref<platform::GameObject> thanks;

  void awake() override;
  void onEnable() override;
  void start() override;

  void OnClick(const std::string& buttonName);
  void OnToggle(const std::string& toggleName);
  void fadeOut();
  void fadeIn(const std::string& sceneName);
  void OnUpdateTween(float value);
  void fadeInOver(const std::string& sceneName);
  void fadeOutOver();
  void options();
  void Back();
  void Yes();
  void RateTheGame();
  void No();
  void rate();
  void close();
  void NoDontRateThisGame();
  void RateGame(int stars);
  void Rateclose();
  void Moreapp();
  void Submit();

  platform::Routine hideToast();
  platform::Routine thankAndQuit();

  // The build index of the level editor's scene, which `options` opens.
  static constexpr int kEditorBuildIndex = 6;

 private:
  void goToLevelSelection();
  void playButtonSound();
  void hideStars(size_t from, size_t to);
  RatingDialog rating();
};
