#include "scene/KeyboardPlay.h"

#include "board/BlockOnMouseDrag.h"
#include "board/BlockTypes.h"
#include "board/Slidora.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputState.h"
#include "platform/Json.h"
#include "platform/Registry.h"
#include "platform/components/Button.h"
#include "platform/components/Image.h"
#include "platform/components/RectTransform.h"
#include "scene/MainScript.h"
#include "scene/OpenPanels.h"
#include "services/AdvertScreen.h"
#include "state/ScreenChanges.h"

#include <algorithm>

using namespace platform;

namespace {

// The cell (lowest-left) and the top row of a block.
struct Place {
  int32_t x = 0, y = 0, top = 0;
};

Place placeOf(const BlockOnMouseDrag& block) {
  Place p;
  block.currentCell(p.x, p.y);
  const bool tall = block.type == 3 || block.type == 5;
  p.top = p.y + (tall ? (block.type == 3 ? 1 : 2) : 0);
  return p;
}

std::string focusSprite(int32_t type) {
  switch (type) {
    case 3: return "slidora/sprite/focus1x2";
    case 4: return "slidora/sprite/focus3x1";
    case 5: return "slidora/sprite/focus1x3";
    default: return "slidora/sprite/focus2x1";
  }
}

}  // namespace

std::vector<BlockOnMouseDrag*> KeyboardPlay::blocksInReadingOrder() {
  std::vector<BlockOnMouseDrag*> blocks;
  // The blocks of the game screen's board, reached through its controller.
  const MainScript* screen = MainScript::shown();
  const slidora* board = screen ? screen->boardScript() : nullptr;
  GameObject* container = board ? board->gridContainer.get() : nullptr;
  if (!container) return blocks;
  for (BlockOnMouseDrag* b : container->getComponentsInChildren<BlockOnMouseDrag>())
    if (b->canMove && b->isActiveAndEnabled()) blocks.push_back(b);
  std::stable_sort(blocks.begin(), blocks.end(), [](const BlockOnMouseDrag* a, const BlockOnMouseDrag* b) {
    const Place pa = placeOf(*a), pb = placeOf(*b);
    return pa.top != pb.top ? pa.top > pb.top : pa.x < pb.x;
  });
  return blocks;
}

void KeyboardPlay::update() {
  // Until the first key there is no focus or picked block to keep, and
  // finding the open panel walks every object once for each panel's name: a
  // player who only touches the screen pays nothing for the keyboard.
  if (!keyboardUsed_ && InputState::keysWentDown().empty()) return;
  const OpenPanels::Open open = OpenPanels::top();
  // The focus belongs to one panel: when another is on top, it starts again.
  if (open.panel != focusPanel_.get()) {
    focusPanel_ = open.panel ? open.panel->ref() : Ref<GameObject>();
    focus(open.panel && keyboardUsed_ ? (open.firstFocus ? &open.firstFocus->gameObject() : nullptr) : nullptr);
  }
  // A picked block that a hint removed or a new level replaced is gone.
  if (!picked_ && pickMark_) {
    if (GameObject* mark = pickMark_.get()) Engine::current().destroy(*mark);
    pickMark_ = {};
  }
  // A full-screen advert takes every press until it closes; keys too.
  if (services::AdvertScreen::isOpen()) return;
  for (const KeyPress& key : InputState::keysWentDown()) {
    if (key.key == Key::F11) continue;
    if (open.panel) {
      panelKey(key, *open.panel);
      continue;
    }
    const ScreenChanges& screens = ScreenChanges::get();
    if (screens.shown() != Screen::Game || !screens.acceptsPresses()) continue;
    boardKey(key);
  }
}

void KeyboardPlay::panelKey(const KeyPress& key, GameObject& panel) {
  keyboardUsed_ = true;
  const std::vector<Button*> buttons = OpenPanels::focusable(panel);
  if (buttons.empty()) return;
  auto at =
      std::find_if(buttons.begin(), buttons.end(), [&](const Button* b) { return &b->gameObject() == focused_.get(); });
  if (key.key == Key::Tab && !key.ctrl) {
    const size_t n = buttons.size();
    size_t next = 0;
    if (at == buttons.end())
      next = key.shift ? n - 1 : 0;
    else
      next = (size_t(at - buttons.begin()) + (key.shift ? n - 1 : 1)) % n;
    focus(&buttons[next]->gameObject());
  } else if ((key.key == Key::Return || key.key == Key::Space) && !key.shift && !key.ctrl) {
    if (at == buttons.end()) {
      // No focus yet: the first key shows where it is rather than pressing blindly.
      const OpenPanels::Open open = OpenPanels::top();
      focus(open.firstFocus ? &open.firstFocus->gameObject() : &buttons.front()->gameObject());
      return;
    }
    (*at)->click();
  }
}

void KeyboardPlay::boardKey(const KeyPress& key) {
  keyboardUsed_ = true;
  BlockOnMouseDrag* block = picked_.get();
  switch (key.key) {
    case Key::Tab: {
      if (key.ctrl) return;
      const std::vector<BlockOnMouseDrag*> blocks = blocksInReadingOrder();
      if (blocks.empty()) return;
      const size_t n = blocks.size();
      auto at = std::find(blocks.begin(), blocks.end(), block);
      size_t next = 0;
      if (at == blocks.end())
        next = key.shift ? n - 1 : 0;
      else
        next = (size_t(at - blocks.begin()) + (key.shift ? n - 1 : 1)) % n;
      pick(blocks[next]);
      return;
    }
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
      if (!block || key.shift || key.ctrl) return;
      const bool horizontal = key.key == Key::Left || key.key == Key::Right;
      if (horizontal != block->movesAlongX()) return;  // across its track: no move
      if (block->slideBy(key.key == Key::Right || key.key == Key::Up ? 1 : -1, carryOn_)) carryOn_ = true;
      return;
    }
    case Key::U:
      if (!key.ctrl) undo();
      return;
    case Key::Z:
      if (key.ctrl && !key.shift) undo();
      return;
    case Key::R:
      carryOn_ = false;
      if (!key.ctrl) pressGameButton("btnRetry");
      return;
    case Key::H:
      if (!key.ctrl) pressGameButton("btnTip");
      return;
    default: return;
  }
}

void KeyboardPlay::undo() {
  // After an undo the next press starts a move of its own.
  carryOn_ = false;
  pressGameButton("btnUndo");
}

void KeyboardPlay::pressGameButton(const char* name) const {
  GameObject* panel = ScreenChanges::get().panel(Screen::Game);
  GameObject* object = panel ? panel->findChild(name) : nullptr;
  if (Button* button = object ? object->getComponent<Button>() : nullptr) button->click();
}

void KeyboardPlay::pick(BlockOnMouseDrag* block) {
  if (GameObject* mark = pickMark_.get()) Engine::current().destroy(*mark);
  pickMark_ = {};
  picked_ = block ? block->refAs<BlockOnMouseDrag>() : Ref<BlockOnMouseDrag>();
  carryOn_ = false;
  if (!block) return;
  // A child of the block: it moves, scales and leaves with it.
  const Json::Tree mark = {{"name", "keyPick"},
                           {"components",
                            {{{"type", "SpriteRenderer"},
                              {"sprite", focusSprite(block->type)},
                              {"pixelsPerUnit", 100},
                              {"pivot", {0, 0}},
                              {"sortingOrder", 12}}}}};
  if (GameObject* made = Engine::current().instantiate(Json(mark), &block->gameObject(), "keyboard pick")) {
    made->setLocalPosition({0, 0, 0});
    pickMark_ = made->ref();
  }
}

void KeyboardPlay::focus(GameObject* button) {
  if (GameObject* mark = focusMark_.get()) Engine::current().destroy(*mark);
  focusMark_ = {};
  focused_ = button ? button->ref() : Ref<GameObject>();
  if (!button) return;
  const RectTransform* rect = button->getComponent<RectTransform>();
  const Image* image = button->getComponent<Image>();
  const Vec2 size = rect ? rect->size : Vec2{120, 120};
  const int order = image ? image->sortingOrder + 3 : 200;
  const Json::Tree ring = {
      {"name", "keyFocus"},
      {"components",
       {{{"type", "RectTransform"}, {"size", {size.x + 22, size.y + 22}}},
        {{"type", "Image"}, {"sprite", "ui/focus"}, {"sliceBorder", 48}, {"sortingOrder", order}}}}};
  if (GameObject* made = Engine::current().instantiate(Json(ring), button, "keyboard focus")) {
    made->setLocalPosition({0, 0, 0});
    focusMark_ = made->ref();
  }
}

void registerKeyboardPlay() { platform::registerType<KeyboardPlay>("KeyboardPlay"); }
