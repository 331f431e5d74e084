#include "services/ServiceTypes.h"

// Each of these sits next to the classes it registers.
void registerAnalytics();
void registerLocalization();

void registerServiceTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerAnalytics();
  registerLocalization();
}
