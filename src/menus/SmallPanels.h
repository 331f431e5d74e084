#pragma once
// The small behaviours of the menus and the loading screen: the back-key
// handler and the exit dialog, the feedback banner, a stand-alone rating
// widget, the loading screen and the empty splash behaviour. The hint shop
// has its own file (PanelBuyCoin.h).
#include "platform/Component.h"
#include "platform/Ref.h"
#include "scene/RatingDialog.h"

#include <vector>

enum class ShowResult;

// While the back key is down, opens the exit dialog: the fifth child of
// "Canvas_Main". Instanced from a template by the main menu and by level
// selection's return; every accepted main-menu press removes it.
class ExitManager : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> obj;
  void update() override;
};

// The exit dialog's buttons.
class Exit : public platform::Behaviour {
 public:
  void ExitYes();  // the store page, then the dialog closes
  void ExitNo();   // quits the application
  void ExitNo1();  // closes the dialog
};

// A banner that springs in on each activation, waits and springs out again.
class FeedBack : public platform::Behaviour {
 public:
  void onEnable() override;
  void TweenContinue_Page();
  void MoveDown();
  void SetObjfalse();
  static constexpr float kOffscreenY = 1222;
};

// A five-star rating widget on its own.
class RateApp : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::GameObject>> starts;  // 1 to 5 the star marks
  int ratedStar = 0;
  void RateGame(int stars);
  void Rateclose();
  void Submit();
  RatingDialog rating();
};

// The loading screen: an animation and a banner, then the main menu (build
// index 5) and a full-screen advert when one is ready.
class Loading : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> loadanim1;
  void start() override;
  void LoadScene();
  void HandleShowResult(ShowResult result);
  static constexpr int kMainMenuBuildIndex = 5;
  static constexpr float kShowSeconds = 2;
};

// Sits on the splash object; it has nothing to do.
class StartSplash : public platform::Behaviour {};
