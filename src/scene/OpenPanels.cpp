#include "scene/OpenPanels.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/components/Button.h"
#include "platform/components/RectTransform.h"
#include "scene/TipPanel.h"
#include "scene/WinPanel.h"
#include "services/AdvertScreen.h"

#include <algorithm>

using namespace platform;

namespace OpenPanels {
namespace {

struct Entry {
  const char* panel;        // an active object of this name is the open panel
  const char* closeButton;  // a button of this name below it; "" when the back key passes it by
  const char* firstFocus;   // a button of this name below it; "" for its first button
};

// Top first: a panel opened from another (the shop from the hint panel, the
// leaderboard over the main menu) comes before it.
constexpr Entry kPanels[] = {
    {"leaderboardPanel", "btnLbClose", "btnLbClose"},
    {"panelLanguage", "btnLanguageClose", ""},
    {"Exit", "btnStay", "btnStay"},
    {"rateapp", "btnLater", "btnLater"},
    {"panelShop", "btnClose", "btnClose"},
    {"panelBuyCoinC", "btnClose", "btnClose"},
    {"panelWin", "", "btnConti"},
    {"tutorial", "", "btnGotIt"},
};

Button* buttonNamed(GameObject* panel, std::string_view name) {
  if (!panel || name.empty()) return nullptr;
  for (Button* b : panel->getComponentsInChildren<Button>())
    if (b->gameObject().name() == name && b->isActiveAndEnabled()) return b;
  return nullptr;
}

}  // namespace

std::vector<Button*> focusable(GameObject& panel) {
  std::vector<Button*> buttons;
  for (Button* b : panel.getComponentsInChildren<Button>())
    if (b->interactable && b->isActiveAndEnabled()) buttons.push_back(b);
  // Reading order: rows from the top, then from the left.
  auto place = [](const Button* b) { return b->gameObject().position(); };
  std::stable_sort(buttons.begin(), buttons.end(), [&](const Button* a, const Button* b) {
    const Vec3 pa = place(a), pb = place(b);
    if (std::abs(pa.y - pb.y) > 1.0f) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return buttons;
}

Open top() {
  if (!Engine::exists() || services::AdvertScreen::isOpen()) return {};
  Engine& engine = Engine::current();
  for (const Entry& e : kPanels) {
    GameObject* panel = engine.find(e.panel);
    if (!panel) continue;
    Open open{panel, buttonNamed(panel, e.closeButton), buttonNamed(panel, e.firstFocus)};
    return open;
  }
  // The hint panel stays switched on between showings; it is open while its
  // frame has slid in.
  if (GameObject* object = engine.find("panelTip"))
    if (TipPanel* tips = object->getComponent<TipPanel>(); tips && tips->isShowed) {
      GameObject* frame = tips->frame();
      return {frame, buttonNamed(frame, "btnNo"), buttonNamed(frame, "btnYes")};
    }
  return {};
}

bool closeTop() {
  const Open open = top();
  if (!open.panel) return false;
  if (open.closeButton) {
    open.closeButton->click();
    return true;
  }
  // The win panel has no button that only closes it: the back key leaves
  // the level through it, so that it is no dead end.
  if (WinPanel* win = open.panel->getComponent<WinPanel>()) {
    win->leave();
    return true;
  }
  return false;
}

}  // namespace OpenPanels
