/*
 * Runs each service's own registration function in one fixed sequence, behind a flag that lets
 * only the first call through.
 */
#include "services/ServiceTypes.h"

// Each of these sits next to the classes it registers.
void registerAdvertScreen();
void registerAnalytics();
void registerLocalServices();
void registerLocalization();
void registerNetworkAAds();
void registerNetworkB();
void registerPushMessages();
void registerLeaderboard();

void registerServiceTypes() {
  static bool registered = false;
  if (registered) return;
  // Set before the calls below, so a call made from inside one returns at once.
  registered = true;
  registerAdvertScreen();
  registerAnalytics();
  registerLocalServices();
  registerLocalization();
  registerNetworkAAds();
  registerNetworkB();
  registerPushMessages();
  registerLeaderboard();
}
