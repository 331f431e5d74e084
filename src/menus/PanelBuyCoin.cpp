#include "menus/PanelBuyCoin.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "state/GameData.h"

void PanelBuyCoin::OnHideCompleted(const std::string& text) {
  if (text != "buyClose") return;
  gameObject().setActive(false);
  GameData::getInstance().isLock = false;
}

void registerPanelBuyCoin() {
  platform::registerType<PanelBuyCoin>("PanelBuyCoin", [](auto& t) {
    t.op("OnHideCompleted", &PanelBuyCoin::OnHideCompleted);
  });
}
