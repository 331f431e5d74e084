#pragma once
// The controller of the game screen: prepares the current level (labels,
// hint count, board), counts the play time, handles the win (sounds,
// celebration, stars, win panel, stored progress, rating prompt), and carries
// the screen's navigation, fades, first-level tutorial and rating dialog.
#include "manager/HintStockView.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Image.h"
#include "platform/components/Label.h"
#include "scene/RatingDialog.h"
#include "services/Adverts.h"
#include "state/BoardListener.h"

#include <array>
#include <string>
#include <vector>

class WinPanel;
class slidora;

class MainScript : public platform::Behaviour, public BoardListener, public HintStockView {
 public:
  static inline platform::Ref<MainScript> instance;
  // The controller kept in GameData.main, once it has started.
  static MainScript* playing();
  // The shown game screen's controller: the one playing, else the last woken.
  static MainScript* shown() { return playing() ? playing() : instance.get(); }
  // The board script of the game screen (the scene object "slidora").
  slidora* boardScript() const;

  platform::Ref<platform::GameObject> splashd;
  platform::Ref<platform::AudioSource> btnclickSound1;
  int timeCount = 120;
  platform::Ref<platform::Label> timeTxt;
  platform::Ref<platform::AudioSource> blockMoveSound;
  std::string moveSound;  // clip resource path
  std::array<platform::Vec3, 4> corners{};
  float moveX = 0;
  platform::Ref<platform::GameObject> all_level;
  platform::Ref<platform::GameObject> all_game;
  platform::Ref<platform::GameObject> panelWin;
  platform::Ref<platform::GameObject> panelBuyCoinC;
  platform::Ref<WinPanel> winpanel;
  platform::Ref<platform::GameObject> tutorial;
  platform::Ref<platform::Image> mask;
  platform::Ref<platform::GameObject> rateapp;
  std::vector<platform::Ref<platform::GameObject>> starts;  // entries 1 to 5 are the stars
  int ratedStar = 0;
  platform::Ref<platform::GameObject> tost;
  platform::Ref<platform::GameObject> thanks;

  void awake() override;
  void start() override;

  void init();
  // Called by the board each time it has laid out a level.
  void levelStarted() override;
  void refreshView();
  // The hint service changed the stock: the labels are shown again.
  void hintStockChanged() override { refreshView(); }
  void gameWin() override;
  void playBlockMoveSound() override;
  // Shows the count on "lb_moves" and keeps it for the win.
  void movesChanged(int32_t moves, int32_t minimum) override;
  // "Moves 7 / 15" in the current language; "Moves 7" without a minimum.
  static std::string movesText(int32_t moves, int32_t minimum);
  // Stars for the seconds a level took: 3 up to 10 s, 2 up to 15, 1 up to 30, else 0.
  static int starsFor(int elapsedSeconds);

  void OnRetryClick();
  // The Undo button "btnUndo": takes back the board's last move.
  void OnUndoClick();
  // Slides back to level selection, or to the main menu from the daily puzzle.
  // Slides back to level selection; with `toDifficulties` it opens on the
  // difficulty buttons rather than the level grid.
  void loadLevelScene(bool toDifficulties = false);
  void backToMainMenu();
  void home();
  void loadMainScene();
  void buttonHandler(platform::GameObject* control);
  void buttonHandlerByName(const std::string& control);
  void fadeIn(const std::string& sceneName);
  void fadeOut();
  void OnUpdateTween(float value);

  void DelayTutorial();
  void tplay();
  void intoo();

  void RatePopUp();
  void RateTheGame();
  void NoDontRateThisGame();
  void yes();
  void RateGame(int ratestar);
  void Rateclose();
  void Submit();
  // The rating dialog over this screen's rateapp, starts and ratedStar.
  RatingDialog rating();

  void ShowAds();
  void HandleShowResult(ShowResult result);

  // Counts the play time down by one each second until 0 or a win.
  platform::Routine waitAsecond();
  platform::Routine countDown(int number);
  platform::Routine waitAsecond1();
  platform::Routine thankAndQuit();

 private:
  void playClick() const;  // the direct click source, unless the effects toggle mutes it
  // Each laid-out level starts a count of its own; a count whose number is
  // no longer current ends at its next tick.
  int countNumber_ = 0;
  // Stores the fewest moves of the won level, lower replacing higher.
  void storeFewestMoves() const;
  // The move count on "lb_moves" and the Undo icon, dimmed with nothing to undo.
  void showMoves();
  int32_t moves_ = 0;
  int32_t minMoves_ = 0;
};
