/*
 * Runs the hint panel as a small state machine around the two slides of its frame: canShow is
 * false while a slide runs, and isShowed decides which way the next one goes. The button handlers
 * start a slide through showOrHideTipPanel, and the completion callbacks settle the flags. Opening
 * takes the shared input lock, and the end of the closing slide releases it or takes it again for
 * the shop. A spent hint removes its block at once, without waiting for the frame to slide out.
 */
#include "scene/TipPanel.h"

#include "board/BlockOnMouseDrag.h"
#include "board/Slidora.h"
#include "board/SlidoraData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/store/PreferenceStore.h"
#include "scene/MainScript.h"
#include "services/Localization.h"
#include "state/GameData.h"
#include "manager/GameManager.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

using namespace platform;

namespace {

Button* buttonOf(GameObject* object) { return object ? object->getComponent<Button>() : nullptr; }

void setButtonInteractable(std::string_view name, bool interactable) {
  if (Button* button = buttonOf(Engine::current().find(name))) button->interactable = interactable;
}

// The whole name as a decimal number, or nothing.
std::optional<int> numberOf(const std::string& name) {
  int value = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data(), end, value);
  // The number must fill the whole name: "12" gives 12, while "2a" stops at the letter and an
  // empty name fails to parse, so both give nothing.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A block of the board's container, named by its type; the red block ("1")
// and the exit marker (a longer name) are never removed.
bool isRemovable(const GameObject& child) { return child.name().size() <= 2 && numberOf(child.name()) != 1; }

MainScript* playingController() {
  MainScript* script = MainScript::playing();
  return script ? script : MainScript::instance.get();
}

}  // namespace

GameObject* TipPanel::frame() {
  // A frame already known is returned without a search. The result can be null, so callers check
  // it before use.
  if (GameObject* known = bg.get()) return known;
  GameObject* found = gameObject().findChild("bg");
  if (!found) {
    log::error("hint panel \"{}\" has no child \"bg\"", gameObject().name());
    return nullptr;
  }
  bg = found->ref();
  return found;
}

void TipPanel::start() { frame(); }

void TipPanel::onEnable() {
  GameObject* panel = gameObject().findChild("bg");
  Label* stock = Label::firstOn(panel ? panel->findChild("lb_notip") : nullptr);
  lb_notip = stock ? stock->refAs<Label>() : Ref<Label>();
  // Turns the label refresh back on, even if showTip had switched it off before the panel was
  // disabled.
  canTick = true;
  writeTexts(panel);
}

void TipPanel::writeTexts(GameObject* panel) {
  if (!panel) return;
  if (Label* title = Label::firstOn(panel->findChild("tipTitle"))) title->text = Localization::Get("askTip");
  if (Label* yes = Label::firstOn(panel->findChild("btnYes"))) yes->text = Localization::Get("btnyes");
  if (Label* no = Label::firstOn(panel->findChild("btnNo"))) no->text = Localization::Get("btnno");
}

void TipPanel::update() {
  if (n < 20) {
    ++n;
    return;
  }
  n = 0;
  // The frame count runs on while canTick is off, so switching it on shows within 21 frames.
  if (canTick) writeStock();
}

void TipPanel::writeStock() {
  Label* label = lb_notip.get();
  if (!label) return;
  const int32_t tips = GameData::getInstance().tipRemain;
  label->text = tips <= 0 ? Localization::Get("buyTip") : Localization::Get("tipRemain") + std::to_string(tips);
}

void TipPanel::showTipPanel() {
  GameManager::getInstance().playSfx("click");
  // The open panel holds this lock itself, so a press of the hint button cannot slide it out
  // again; only the click is heard.
  if (!GameData::getInstance().isLock) showOrHideTipPanel();
}

void TipPanel::showOrHideTipPanel() {
  // A call during a slide is dropped. This also protects startX, which would otherwise be read
  // from a frame in mid-slide and send it back to the wrong place.
  if (!canShow) return;
  GameObject* slider = frame();
  if (!slider) return;  // logged; nothing slides, so nothing locks
  gameObject().setActive(true);
  Tweens& tweens = Engine::current().tweens();
  // The callbacks hold a handle instead of `this`, so a panel destroyed during the slide is
  // skipped when the tween ends.
  Ref<TipPanel> self = refAs<TipPanel>();
  if (isShowed) {
    canShow = false;
    tweens.moveWorldX(*slider, startX, kSlideSeconds).ease(Ease::Linear).onComplete([self] {
      if (TipPanel* panel = self.get()) panel->OnHideCompleted();
    });
    return;
  }
  // The resting place is read afresh on each opening: a frame at x 12 slides to 0, and the next
  // hide returns it to 12.
  startX = slider->position().x;
  tweens.moveWorldX(*slider, 0, kSlideSeconds).ease(Ease::Linear).onComplete([self] {
    if (TipPanel* panel = self.get()) panel->OnShowCompleted();
  });
  canShow = false;
  // Locked from the start of the slide, so presses are held off before the frame has arrived.
  GameData::getInstance().isLock = true;
  checkUI();
  // The panel stays enabled between showings, and the language may have
  // changed meanwhile; the stock label rests while hints remain, so it must
  // not open on a stale count either.
  writeTexts(slider);
  writeStock();
}

void TipPanel::OnShowCompleted() {
  isShowed = true;
  canShow = true;
}

void TipPanel::OnHideCompleted() {
  isShowed = false;
  canShow = true;
  GameData& game = GameData::getInstance();
  game.isLock = false;
  setButtonInteractable("btnRetry", true);
  if (!isOpenStore) return;
  // Cleared before the shop is looked up, so a failed lookup does not try again after the next
  // hide.
  isOpenStore = false;
  MainScript* script = playingController();
  GameObject* shop = script ? script->panelBuyCoinC.get() : nullptr;
  if (!shop) {
    log::error("hint panel: the game screen has no hint shop panel to open");
    return;  // input stays unlocked: no panel would ever release it
  }
  shop->setActive(true);
  game.isLock = true;  // released by the shop when it closes
}

void TipPanel::yesHandler() {
  if (!isShowed) return;
  GameManager::getInstance().playSfx("click");
  showOrHideTipPanel();
  // With one hint left, showTip spends it and removes a block. With none, the flag is set while
  // the slide runs, and OnHideCompleted reads it at the end.
  if (GameData::getInstance().tipRemain > 0) {
    showTip();
  } else {
    log::info("open store");
    isOpenStore = true;
  }
}

void TipPanel::buyNow() {
  if (!isShowed) return;
  GameManager::getInstance().playSfx("click");
  showOrHideTipPanel();
  log::info("open store");
  // Leads to the shop whatever the stock, unlike Yes.
  isOpenStore = true;
}

void TipPanel::noHandler() {
  GameManager::getInstance().playSfx("click");
  showOrHideTipPanel();
}

void TipPanel::checkUI() {
  GameObject* slider = frame();
  Button* yes = buttonOf(slider ? slider->findChild("btnYes") : nullptr);
  Button* no = buttonOf(slider ? slider->findChild("btnNo") : nullptr);
  btnYes = yes ? yes->refAs<Button>() : Ref<Button>();
  btnNo = no ? no->refAs<Button>() : Ref<Button>();
}

void TipPanel::showTip() {
  GameData& game = GameData::getInstance();
  if (game.tipRemain > 0) {
    --game.tipRemain;
    prefs().setInt(StoredKeys::tipRemain, game.tipRemain);
    if (MainScript* script = playingController()) script->refreshView();
  }
  // The label needs refreshing only at a stock of 0: it then changes to the buy prompt and follows
  // the count if it rises again.
  canTick = game.tipRemain == 0;

  GameObject* container = Engine::current().find("gridContainer");
  if (!container) {
    log::warn("hint: the board has no \"gridContainer\"; no block removed");
    return;
  }
  // Blocks removed earlier in this frame are still children until its end.
  std::erase_if(removing_, [](const Ref<GameObject>& block) { return !block; });
  const auto pending = [this](const GameObject& child) {
    return std::any_of(removing_.begin(), removing_.end(),
                       [&](const Ref<GameObject>& block) { return block.get() == &child; });
  };
  GameObject* chosen = nullptr;
  size_t present = 0;
  // The loop goes on after a block is chosen because `present` has to count all children that are
  // not already being removed.
  for (const auto& child : container->children()) {
    if (pending(*child)) continue;
    ++present;
    if (!chosen && isRemovable(*child)) chosen = child.get();
  }
  if (!chosen) return;
  // The three are the chosen block, the red block and the exit marker. With no hints left the
  // button is not disabled here, so the panel can still lead to the shop.
  if (present == 3 && game.tipRemain >= 1) setButtonInteractable("btnTip", false);  // nothing left to remove

  // Cell, type and board are read from the block before it is destroyed, since the steps after
  // that still need them.
  int32_t tx = 0, ty = 0;
  BlockOnMouseDrag::cellOf(chosen->position(), tx, ty);
  const int type = numberOf(chosen->name()).value_or(0);
  const auto* drag = chosen->getComponent<BlockOnMouseDrag>();
  const Ref<slidora> board = drag ? drag->board : Ref<slidora>();
  // Remembered so that another hint in the same frame picks a different block.
  removing_.push_back(chosen->ref());
  Engine::current().destroy(*chosen);
  // The removal is no move and is not undone; the moves before it may have
  // depended on the removed block, so they can no longer be taken back.
  if (slidora* script = board.get()) script->forgetUndo();
  // The cells are freed in the board data too, or it would still hold the removed block. Other
  // types, including the 0 given to a name that is no number, leave that data as it is.
  if (type >= 2 && type <= 5) SlidoraData::getInstance().setBlockState(type, tx, ty, 0);
}

void registerTipPanel() {
  platform::registerType<TipPanel>("TipPanel", [](auto& t) {
    t.op("showTipPanel", &TipPanel::showTipPanel);
    t.op("showOrHideTipPanel", &TipPanel::showOrHideTipPanel);
    t.op("yesHandler", &TipPanel::yesHandler);
    t.op("buyNow", &TipPanel::buyNow);
    t.op("noHandler", &TipPanel::noHandler);
    t.op("OnShowCompleted", &TipPanel::OnShowCompleted);
    t.op("OnHideCompleted", &TipPanel::OnHideCompleted);
    t.op("checkUI", &TipPanel::checkUI);
    t.op("showTip", &TipPanel::showTip);
  });
}
