#include "menus/MenuTypes.h"

// Each of these sits next to the classes it registers.
void registerPanelBuyCoin();
void registerPanelMain();

void registerMenuTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerPanelBuyCoin();
  registerPanelMain();
}
