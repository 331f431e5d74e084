/*
 * Fills the component registry area by area, the engine's types first and the program's own last.
 */
#include "app/AppTypes.h"

#include "board/BoardTypes.h"
#include "editor/EditorTypes.h"
#include "menus/MenuTypes.h"
#include "platform/EngineTypes.h"
#include "scene/SceneTypes.h"
#include "services/ServiceTypes.h"
#include "state/StateTypes.h"

// Each of these sits next to the classes it registers.
void registerDemoBehaviours();

void registerAppTypes() {
  // This flag covers only the demo behaviours; registerAllTypes has none, so a second call runs
  // the other areas' functions again.
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerDemoBehaviours();
}

void registerAllTypes() {
  platform::registerEngineTypes();
  registerServiceTypes();
  registerStateTypes();
  registerBoardTypes();
  registerSceneTypes();
  registerMenuTypes();
  registerEditorTypes();
  registerAppTypes();
}
