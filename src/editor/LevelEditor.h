#pragma once
// The level editor's controller (on "Canvas"): the square editing grid of 5
// to 20 cells, the size buttons, clearing, the play/edit switch, the export
// of the placed blocks as one level line in "JsonField", and the solver line
// "txtSolve" that says after every change whether the level can be solved
// and in how many moves. Large boards are solved on a worker thread.
#include "editor/BackgroundSolver.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class InputField;
class Label;
}  // namespace platform

// The five kinds of block, by the name of a palette block ("blocks1") or of
// a block on the board ("new_blocks1"): cells across and up.
struct EditorBlockKind {
  int32_t type = 0;
  int32_t w = 0;
  int32_t h = 0;
};
// The kind of a block on the board ("new_blocks1" to "new_blocks5"); nothing for any other name.
std::optional<EditorBlockKind> editorBlockKind(std::string_view name);

class LevelEditor : public platform::Behaviour {
 public:
  static constexpr int32_t kMinSize = 5;
  static constexpr int32_t kMaxSize = 20;
  // The export text shown while the board holds no level that can be played.
  static constexpr const char* kNoLevel = "level map is empty or without the startBlock";
  // Positions a search may visit before the solver line gives up on a board.
  static constexpr size_t kSolverBudget = 1'000'000;

  platform::Ref<platform::Label> txtSize;
  platform::Ref<platform::GameObject> container;
  int32_t gridSizeX = 5;
  int32_t gridSizeY = 5;
  float frameWidth = 0;
  float frameHeight = 0;
  platform::Ref<platform::GameObject> chessBoard;
  platform::Ref<platform::InputField> jsonField;
  platform::Ref<platform::GameObject> editorScene;
  platform::Ref<platform::GameObject> testScene;
  bool isTesting = true;  // true while editing: the next press of the switch starts a test
  platform::Ref<platform::Label> playText;
  std::vector<std::vector<int32_t>> occupied;  // [x][y], 1 under a placed block
  platform::Ref<platform::GameObject> newPickUp;
  std::optional<platform::Json> tempLevel;  // the last valid level record
  platform::Ref<platform::Label> txtSolve;

  void start() override;
  void update() override;
  void onDestroy() override;

  void plus();
  void Minus();
  void clearAll();
  void play();
  void save();
  void load();
  void recordData(bool isForce);
  // Selects the export line and puts it on the clipboard.
  void copyLine();
  // Back to the main menu (the back key does the same).
  void backToMenu();

  // The size written in the size label, or the current size when it does not read as one.
  int32_t sizeFromLabel() const;
  // Takes the size from the label and starts an all-zero occupancy of that size.
  void resizeGrid();
  // One cell of the editor board in world units.
  platform::Vec2 cellSize() const;
  // World position of the corner of cell (0, 0).
  platform::Vec3 boardCorner() const;
  // The cell of a block's corner: the nearest whole numbers, halves to even.
  void cellOf(platform::Vec3 world, int32_t& x, int32_t& y) const;
  // The row of the start block's exit, or -1 while there is no valid level.
  int32_t exitRow() const;
  // Whether the solver line still waits for an answer.
  bool solverBusy() const { return waiting_; }

 private:
  void measureBoard();
  void askSolver();
  void showAnswer(const BackgroundSolver::Answer& answer);
  void setSolveText(const std::string& text);

  std::unique_ptr<BackgroundSolver> solver_;
  bool waiting_ = false;  // a board has been handed to the solver and not answered yet
};
