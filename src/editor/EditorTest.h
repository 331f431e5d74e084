#pragma once
// Test play of the edited level, on the test root of the editor screen: each
// time its object is shown it rebuilds the board copy "slidora" from the
// edited level (GameData.testData). "Show solution" (showSolution) solves the
// test board as it stands and plays the moves on it one at a time, each an
// animated slide that the occupancy grid follows, until the red block leaves.
#include "editor/BackgroundSolver.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "puzzle/Solver.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class slidora;

class EditorTest : public platform::Behaviour {
 public:
  // Seconds one move of the shown solution takes, and the pause after it.
  static constexpr float kMoveSeconds = 0.35f;
  static constexpr float kPauseSeconds = 0.15f;

  void onEnable() override;
  void onDisable() override;
  void update() override;
  void win();
  void showSolution();
  // The level of the test board as it stands now, red block first; nothing
  // when there is no board or the red block has left.
  std::optional<puzzle::Level> boardAsLevel() const;
  // Whether "Show solution" still waits for the solver.
  bool solverBusy() const { return waiting_; }
  // Whether a shown solution is playing its moves.
  bool playing() const { return playing_; }
  // Ends a shown solution (playing or waiting for the solver): a board laid
  // out again starts without it, and "Show solution" plays again from there.
  void stopSolution();

 private:
  slidora* board() const;
  platform::Routine playSteps(std::vector<puzzle::Step> steps);
  void setSolutionCaption(const std::string& key);
  // A text with "{n}" standing for a number of positions.
  void setSolutionCaption(std::string text, size_t positions);

  std::unique_ptr<BackgroundSolver> solver_;
  bool waiting_ = false;
  bool playing_ = false;
  uint64_t playback_ = 0;  // a new board or a stop makes a running playback stale
};
