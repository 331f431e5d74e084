#include "editor/EditorTypes.h"

// Each of these sits next to the classes it registers.
void registerTestGame();

void registerEditorTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerTestGame();
}
