#include "editor/EditorTypes.h"

// Each of these sits next to the classes it registers.
void registerTestGame();
void registerLevelEditor();
void registerDragInEditor();
void registerEditorTest();
void registerEditorCells();

void registerEditorTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerTestGame();
  registerLevelEditor();
  registerDragInEditor();
  registerEditorTest();
  registerEditorCells();
}
