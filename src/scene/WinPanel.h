#pragma once
// The panel that pops up when a level is solved. It scales its frame "bg"
// in and out, shows the stars of the win, and offers Next ("bg/btnConti"),
// Retry ("bg/btnRetry") and, on the last level of a difficulty, OK
// ("bg/btnBack") instead of Next. Once hidden it lays out the board again
// for the level that is then current (Next, Retry) or leaves it (OK).
//
// Next is counted in the class-wide `lives`, stored as "lives"; every second
// Next at difficulty 0 and every Next at the other difficulties runs the
// interstitial chain and sends an analytics event.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "services/Adverts.h"

#include <cstdint>

class WinPanel : public platform::Behaviour {
 public:
  static inline int lives = 0;  // Next presses ever made

  platform::Ref<platform::GameObject> btnBack;
  platform::Ref<platform::GameObject> btnConti;
  platform::Ref<platform::GameObject> btnRetry;
  bool isShowed = false;  // fully shown
  bool canShow = true;    // no show or hide tween is running

  void start() override;
  // Texts and which of Next and OK shows, each time the panel is activated.
  void onEnable() override;

  // Shows the panel with `nStarGet` stars (0 to 3) when hidden, hides it
  // when shown; ignored while a tween runs.
  void showHidePanel(int nStarGet = 0);
  // The moves of this win against the level's minimum on "bg/lbMoves", and
  // "bg/lbOptimal" shown exactly when the win took the minimum with no hint.
  void showMoves(int32_t moves, int32_t minimum, bool hinted = false);
  void OnContinueEventHandler();
  void OnRetryEventHandler();
  void OnBackHandler();
  // The back key on the panel: once it is fully shown it hides as OK does
  // (the won board stays, no rebuild) and the game screen then goes back as
  // its own back control does. Ignored while the panel arrives or hides.
  void leave();
  // The panel shows the last level of a pack: it says the pack is finished,
  // and its button leads back to the difficulty buttons.
  bool packFinished() const { return packFinished_; }
  void OnHideCompleted();
  void OnShowCompleted();
  // After the end of the current frame, slides back to level selection.
  platform::Routine waitaframe();
  void HandleShowResult(ShowResult result);

  // Sprites of the stars "bg/star1" to "bg/star3".
  static constexpr const char* kStarFull = "ui/star_full";
  static constexpr const char* kStarEmpty = "ui/star_empty";

 private:
  bool packFinished_ = false;
  bool leaving_ = false;                // the back key hid the panel: the screen goes back after the hide
  platform::GameObject* frame() const;  // "bg", or nullptr (logged)
  void showStars(int nStarGet);
  void runAdvertsAndAnalytics();
};
