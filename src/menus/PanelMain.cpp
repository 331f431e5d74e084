#include "menus/PanelMain.h"

#include "platform/Registry.h"
#include "state/DirectSounds.h"

void PanelMain::awake() {
  instance = refAs<PanelMain>();
  DirectSounds::effectsToggle = toggleSFX;
}

void registerPanelMain() {
  platform::registerType<PanelMain>("PanelMain", [](auto& t) {
    t.field("toggleSFX", &PanelMain::toggleSFX);
    t.field("toggleMusic", &PanelMain::toggleMusic);
  });
}
