#include "menus/MenuTypes.h"

// Each of these sits next to the classes it registers.
void registerDailyButton();
void registerLanguagePanel();
void registerLevelMenu();
void registerPanelBuyCoin();
void registerPanelMain();
void registerSmallPanels();

void registerMenuTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerDailyButton();
  registerLanguagePanel();
  registerLevelMenu();
  registerPanelBuyCoin();
  registerPanelMain();
  registerSmallPanels();
}
