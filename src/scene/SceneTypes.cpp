#include "scene/SceneTypes.h"

// Each of these sits next to the classes it registers.
void registerCelebration();
void registerEffects();
void registerKeyboardPlay();
void registerMainScript();
void registerMusicScript();
void registerTipPanel();
void registerWinPanel();

void registerSceneTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerCelebration();
  registerEffects();
  registerKeyboardPlay();
  registerMainScript();
  registerMusicScript();
  registerTipPanel();
  registerWinPanel();
}
