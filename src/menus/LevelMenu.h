#pragma once
// The level-selection screen: the difficulty panel with its five buttons over
// a grid of one button per level (lock marks, solved colours), Continue, the
// return to the main menu, and the slides to the game and back. It sits on
// the parent of the screen panel "all_level" of the scene "LevelMenu" and
// loads the scene "Game" beside itself when it starts.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Image.h"
#include "scene/LevelSelectionView.h"

#include <array>
#include <string>
#include <vector>

class LevelMenu : public platform::Behaviour, public LevelSelectionView {
 public:
  platform::Ref<platform::GameObject> mainContainer;
  platform::Ref<platform::GameObject> buttendiff;  // shown while the grid is revealed
  platform::Ref<platform::GameObject> btnParent;   // the grid
  std::array<platform::Vec3, 4> corners{};
  float moveX = 0;  // slide width
  float moveY = 0;  // minus the height of the panels' parent rectangle
  platform::Ref<platform::GameObject> all_mainMenu;
  platform::Ref<platform::GameObject> all_level;
  platform::Ref<platform::GameObject> all_game;
  platform::Ref<platform::GameObject> difficultPanel;
  platform::Vec3 middlestart{0, 0, 0};
  platform::Ref<platform::GameObject> levelButton;  // template lying in the grid
  int page = 0;
  platform::Ref<platform::Image> mask;
  std::vector<platform::Ref<platform::GameObject>> buttonArray;
  bool enableLock = true;
  platform::Ref<platform::GameObject> mExitManager;  // template of the back-key handler
  platform::Ref<platform::GameObject> mmana;
  bool canmove = true;
  platform::Ref<platform::GameObject> btnclickSound;
  // How the level buttons are laid out: from the template's place, this many
  // per row, rows and columns this far apart.
  int gridColumns = 5;
  platform::Vec2 gridStep{120, 90};

  void onEnable() override;  // activation: finds the panels, measures the slide width
  void start() override;
  void onDestroy() override;

  void initLevels();
  void initView();
  void refreshView() override;
  void showDifficulties() override;
  // Each difficulty button's solved count ("12 / 50") on its child "count".
  void refreshCounts();
  // The title over the level grid names the difficulty shown.
  void refreshTitle();
  // That title for difficulty d in the current language ("Easy: choose a level").
  static std::string titleOf(int d);
  // The level number (from 1) a level button opens; 0 for none.
  int levelNumberOf(platform::GameObject& button) const;
  void refreshLevel();
  void selectDifficulty(const std::string& buttonName);
  void chooseDiff();
  void clickLevel(platform::GameObject* button);
  void clickLevelByName(const std::string& buttonName);
  void continueLevel();
  // "btnEndless": a fresh level of the chosen difficulty's band, the one
  // after the endless levels solved there.
  void playEndless();
  void backMain();
  void loadGameScene();
  void loadMainScene();
  void fadeIn(const std::string& sceneName);
  void fadeOut();
  void OnUpdateTween(float value);
  void fadeInOver(const std::string& sceneName);
  void fadeOutOver();
  void move(float distance);

  // The difficulty a difficulty button chooses; -1 for any other name.
  static int difficultyOf(const std::string& buttonName);
  // What a level button stores as the last level button pressed ("mLevelNum"):
  // its index, but LevelNumStages::kTutorialRequested for the first level.
  static int storedLevelNumber(int buttonNumber);

 private:
  void playClick() const;
  // The level Continue opens: the first unsolved one of the difficulty,
  // clamped to its last level.
  static int levelToContinue();
  // Slides the game screen in with that level; refused while a change runs.
  void slideToGame(int level, bool refreshFirst, bool endless = false);
  // Instances the back-key handler unless one exists.
  void addExitHandler();

  int localizeHandler_ = 0;
  bool titleNamesDifficulty_ = false;  // a difficulty was chosen: the title names it
};
