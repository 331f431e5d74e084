#pragma once
// The board script: turns the current level record into block objects on the
// board frame of the scene, fills the occupancy grid and records the board's
// geometry in GameData. The build runs at the end of the frame in which init
// (or clear(true)) is called, after that frame has been drawn.
#include "board/BlockTypes.h"
#include "board/LevelEntity.h"
#include "board/MoveHistory.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <array>
#include <cstdint>

class slidora : public platform::Behaviour {
 public:
  platform::Json levelData;
  std::array<int32_t, 5> myGridWidth = BlockTypes::myGridWidth;
  platform::Ref<platform::GameObject> gridContainer;
  platform::Ref<platform::GameObject> blockframe;

  void start() override;
  // Removes the script object's children at the end of the frame and starts
  // the build routine.
  void init();
  platform::Routine initGame();
  // Destroys the current board at once (its move count starts again at 0);
  // rebuilds it when restart is true.
  void clear(bool restart);
  // Reads levelData (or the record under test) into pieces and board geometry.
  LevelEntity getPuzzle(int32_t levelNo);

  // The build itself (the step after the end-of-frame wait).
  void buildBoard();

  // A block released on other cells than at its press (BlockOnMouseDrag).
  void moveMade(BoardMove move);
  // A keyboard slide that carries on the block's last move (MoveHistory::extend).
  void moveContinued(BoardMove move);
  // Slides the block of the last move back over 0.2 s and puts the grid as it
  // was before that move. Does nothing while input is locked, after the win,
  // or when nothing can be taken back; true when a move was taken back.
  bool undo();
  // A hint removed a block: the moves before it can no longer be undone, and
  // the win no longer counts as one in the fewest moves.
  void forgetUndo();

  static constexpr float kUndoSeconds = 0.2f;
  MoveHistory history;
  int32_t minMoves = 0;  // the laid-out level's stored minimum, 0 when none

 private:
  void announceMoves() const;
  // Counts the waits for a daily or endless level; a wait outrun by a newer
  // layout request gives up.
  uint64_t madeBuilds_ = 0;
};
