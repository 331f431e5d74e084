/*
 * Fills the hint shop with localized texts and turns button presses into purchases or closing.
 * start looks up the panel first, because initView reads it for the title and the close button.
 * initView then wires each button it finds to OnClick2, which tells them apart by object name and
 * passes the row's number to GameManager. start sets GameData's isLock, and both ways of closing
 * clear it.
 */
#include "menus/PanelBuyCoin.h"

#include "menus/MenuHelpers.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/components/Button.h"
#include "services/Localization.h"
#include "state/GameData.h"
#include "manager/GameManager.h"

using namespace platform;

// Only one digit is read: "row2" gives 2. A name shorter than four characters, or one without a
// digit at position 3, gives -1.
int PanelBuyCoin::rowIndex(const std::string& name) {
  if (name.size() < 4 || name[3] < '0' || name[3] > '9') return -1;
  return name[3] - '0';
}

GameObject* PanelBuyCoin::row(int index) const {
  const std::string name = "row" + std::to_string(index);
  // Two shops can be loaded at once (the main menu's and the game screen's):
  // each fills its own rows first.
  std::vector<GameObject*> below{&gameObject()};
  // Breadth-first walk. The list grows while it is read, so it is indexed; push_back would
  // invalidate iterators.
  for (size_t i = 0; i < below.size(); ++i) {
    if (below[i]->name() == name) return below[i];
    for (const auto& child : below[i]->children()) below.push_back(child.get());
  }
  return Engine::current().find(name);
}

void PanelBuyCoin::start() {
  panel = menus::refTo(gameObject().findChild("panel"));
  initView();
  GameData::getInstance().isLock = true;
}

void PanelBuyCoin::initView() {
  // The listeners hold Refs instead of raw pointers, so a press after the shop is gone does
  // nothing.
  Ref<PanelBuyCoin> self = refAs<PanelBuyCoin>();
  auto listen = [&self](GameObject* button) {
    Button* widget = button ? button->getComponent<Button>() : nullptr;
    if (!widget) return;
    Ref<GameObject> pressed = button->ref();
    widget->onClick.addListener([self, pressed](const Json&) {
      if (PanelBuyCoin* shop = self.get()) shop->OnClick2(pressed.get());
    });
  };
  if (GameObject* p = panel.get()) {
    menus::setLabel(p->findChild("title"), Localization::Get("titleShop"));
    GameObject* close = p->findChild("btnClose");
    menus::setLabel(close, Localization::Get("btnClose"));
    listen(close);
  }
  for (int i = 0; i <= 3; ++i) {
    GameObject* r = row(i);
    if (!r) {
      log::error("hint shop: no row \"row{}\"", i);
      continue;
    }
    // Localization keys: row 1 uses "price1" and "price1Tip", while row 3 uses "free" and
    // "freeCoin".
    const std::string price = i < 3 ? "price" + std::to_string(i) : "free";
    const std::string detail = i < 3 ? price + "Tip" : "freeCoin";
    menus::setLabel(r->findChild("lbDetail"), Localization::Get(detail));
    menus::setLabel(r->findChild("lbPrice"), Localization::Get(price));
    listen(r->findChild("btnBuyCoin"));
  }
}

void PanelBuyCoin::OnClick2(GameObject* button) {
  GameManager& service = GameManager::getInstance();
  service.playSfx("click");
  if (!button) return;
  if (button->name() == "btnBuyCoin") {
    service.playSfx("click");
    // All buy buttons share one name, so the parent row's name tells which pack was pressed.
    const int i = button->parent() ? rowIndex(button->parent()->name()) : -1;
    if (i < 0) {
      log::error("hint shop: the buy button's row has no index in its name");
      return;
    }
    service.buy(i);
  } else if (button->name() == "btnClose") {
    service.playSfx("click");
    gameObject().setActive(false);
    GameData::getInstance().isLock = false;
  }
}

void PanelBuyCoin::OnHideCompleted(const std::string& text) {
  if (text != "buyClose") return;
  gameObject().setActive(false);
  GameData::getInstance().isLock = false;
}

void registerPanelBuyCoin() {
  platform::registerType<PanelBuyCoin>("PanelBuyCoin",
                                       [](auto& t) { t.op("OnHideCompleted", &PanelBuyCoin::OnHideCompleted); });
}
