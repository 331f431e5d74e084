#pragma once
// The level-selection screen as the game screen sees it. The game screen
// sits below the menus, so when it slides back to level selection it redraws
// that screen's buttons through this interface, which the level-selection
// controller (on the parent of the panel "all_level") implements.
class LevelSelectionView {
 public:
  virtual ~LevelSelectionView() = default;

  // Redraws the level buttons for the current difficulty.
  virtual void refreshView() = 0;
  // Shows the difficulty buttons over the level grid (after a finished pack).
  virtual void showDifficulties() = 0;
};
