#include "platform/PointerRouter.h"

#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/components/BoxCollider.h"
#include "platform/components/Button.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/InputField.h"
#include "platform/components/Label.h"
#include "platform/components/RectTransform.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/components/Toggle.h"

namespace platform {
namespace {

bool takesPresses(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get());
        b && b->enabled() && (dynamic_cast<Button*>(b) || dynamic_cast<Toggle*>(b) || dynamic_cast<InputField*>(b)))
      return true;
    if (auto* image = dynamic_cast<Image*>(c.get()); image && image->enabled && image->raycastTarget) return true;
  }
  return false;
}

// Whether a press at this world point lands on the object: a widget that
// takes presses, or an enabled collision shape.
bool takesPressAt(const GameObject& o, Vec3 world) {
  if (const auto* rect = o.getComponent<RectTransform>(); rect && takesPresses(o) && rect->containsWorld(world))
    return true;
  const auto* box = o.getComponent<BoxCollider>();
  return box && box->enabled && box->containsWorld(world);
}

bool isWithin(const GameObject& o, const GameObject& ancestor) {
  for (const GameObject* at = &o; at; at = at->parent())
    if (at == &ancestor) return true;
  return false;
}

// A button or toggle that a press would work on now.
bool pressable(const GameObject& o) {
  if (const auto* button = o.getComponent<Button>(); button && button->interactable && button->isActiveAndEnabled())
    return true;
  const auto* toggle = o.getComponent<Toggle>();
  return toggle && toggle->interactable && toggle->isActiveAndEnabled();
}

// Lights a button or toggle, or puts it out.
void light(GameObject* o, bool on) {
  if (!o) return;
  if (auto* button = o->getComponent<Button>()) button->setHovered(on);
  if (auto* toggle = o->getComponent<Toggle>()) toggle->setHovered(on);
}

}  // namespace

GameObject* PointerRouter::hitTest(Vec2 screen, const GameObject* ignoring) {
  if (!Engine::exists()) return nullptr;
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const Vec3 world = camera->screenToWorld(screen);
  GameObject* top = nullptr;
  DrawOrder topOrder;
  uint32_t objectIndex = 0;
  Engine::current().forEachObject([&](GameObject& o) {
    const uint32_t index = objectIndex++;  // counted as the presenter counts
    if (!takesPressAt(o, world) || (ignoring && isWithin(o, *ignoring))) return true;
    const DrawOrder order = DrawOrder::of(o, index);
    if (!top || DrawOrder::before(topOrder, order)) {
      top = &o;
      topOrder = order;
    }
    return true;
  });
  return top;
}

void PointerRouter::send(GameObject* target, PointerPhase phase, const PointerEvent& e, bool enter, bool exit) {
  if (!target) return;
  Ref<GameObject> alive = target->ref();
  auto components = target->components();  // a handler may add or remove components
  for (auto& c : components) {
    if (!alive) return;
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b || !b->isActiveAndEnabled()) continue;
    if (enter)
      b->onPointerEnter(e);
    else if (exit)
      b->onPointerExit(e);
    else if (phase == PointerPhase::Down)
      b->onPointerDown(e);
    else if (phase == PointerPhase::Move)
      b->onPointerDrag(e);
    else
      b->onPointerUp(e);
  }
}

void PointerRouter::deliver(std::vector<InputEvent>& events) {
  InputState::beginFrame();
  for (InputEvent& event : events) {
    if (event.type == InputEvent::Type::BackKey) {
      InputState::pressBackKey();
      continue;
    }
    if (event.type == InputEvent::Type::Key) {
      InputState::pressKey(event.key);
      continue;
    }
    if (event.type == InputEvent::Type::PointerLeft) {
      mouseAt_.reset();
      continue;
    }
    if (event.type != InputEvent::Type::Pointer) continue;
    PointerEvent& e = event.pointer;
    if (e.mouse)
      mouseAt_ = e.screen;
    else
      mouseAt_.reset();
    e.delta = e.screen - last_;
    last_ = e.screen;
    if (Camera* camera = Camera::main()) e.world = camera->screenToWorld(e.screen);
    InputState::pointerAt(e.screen, e.phase == PointerPhase::Down || (e.phase == PointerPhase::Move && pressed_));

    // A press while an object still holds the pointer (a lost release, a
    // second finger taken as the same pointer) releases that object first,
    // here: an object pressed twice without a release would never get its
    // release (a block whose cells were freed for its drag).
    if (e.phase == PointerPhase::Down && pressed_) {
      GameObject* first = pressed_.get();
      pressed_.reset();
      PointerEvent release = e;
      release.phase = PointerPhase::Up;
      release.delta = {};
      send(first, PointerPhase::Up, release);
    }

    GameObject* under = hitTest(e.screen);
    if (under != hovered_.get()) {
      send(hovered_.get(), e.phase, e, false, true);
      hovered_ = under ? under->ref() : Ref<GameObject>();
      send(under, e.phase, e, true, false);
    }
    switch (e.phase) {
      case PointerPhase::Down:
        pressed_ = under ? under->ref() : Ref<GameObject>();
        send(under, PointerPhase::Down, e);
        break;
      case PointerPhase::Move: send(pressed_.get(), PointerPhase::Move, e); break;
      case PointerPhase::Up: {
        GameObject* target = pressed_.get();
        pressed_.reset();
        InputState::pointerAt(e.screen, false);
        send(target, PointerPhase::Up, e);
        break;
      }
    }
  }
}

bool PointerRouter::updateHover() {
  GameObject* target = nullptr;
  if (mouseAt_) {
    GameObject* under = hitTest(*mouseAt_);
    // While the mouse holds something else down (a block being dragged),
    // what it passes over is not lit.
    if (under && (!pressed_ || pressed_.get() == under) && pressable(*under)) target = under;
  }
  if (target != lit_.get()) {
    light(lit_.get(), false);
    lit_ = target ? target->ref() : Ref<GameObject>();
  }
  light(target, true);
  return target != nullptr;
}

}  // namespace platform
