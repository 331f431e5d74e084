#include "board/BoardTypes.h"

// Each of these sits next to the classes it registers.
void registerBlockOnMouseDrag();
void registerCellGrid();
void registerSlidora();
void registerUtil();

void registerBoardTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerBlockOnMouseDrag();
  registerCellGrid();
  registerSlidora();
  registerUtil();
}
