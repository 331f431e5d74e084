#include "state/StateTypes.h"

// Each of these sits next to the classes it registers.
void registerConst();

void registerStateTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerConst();
}
