#include "menus/PanelMain.h"

#include "platform/Registry.h"

bool PanelMain::directSoundsAllowed() {
  PanelMain* menu = instance.get();
  platform::Toggle* toggle = menu ? menu->toggleSFX.get() : nullptr;
  return !toggle || !toggle->isOn();
}

static const platform::Registration<PanelMain> registration("PanelMain", [](auto& t) {
  t.field("toggleSFX", &PanelMain::toggleSFX);
  t.field("toggleMusic", &PanelMain::toggleMusic);
});
