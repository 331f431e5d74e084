#pragma once
// The board script: turns the current level record into block objects on the
// board frame of the scene, fills the occupancy grid and records the board's
// geometry in GameData. The build runs at the end of the frame in which init
// (or clear(true)) is called, after that frame has been drawn.
#include "board/BlockTypes.h"
#include "board/LevelEntity.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <array>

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
  // Destroys the current board at once; rebuilds it when restart is true.
  void clear(bool restart);
  // Reads levelData (or the record under test) into pieces and board geometry.
  LevelEntity getPuzzle(int32_t levelNo);

  // The build itself (the step after the end-of-frame wait).
  void buildBoard();
};
