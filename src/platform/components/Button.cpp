#include "platform/components/Button.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/components/Image.h"
#include "platform/components/RectTransform.h"

namespace platform {

void Button::click() {
  if (interactable && isActiveAndEnabled()) onClick.fire();
}

void Button::setPressedLook(bool pressed) {
  pressed_ = pressed;
  if (auto* image = gameObject().getComponent<Image>()) image->pressedShade = pressed ? 0.82f : 1.0f;
}

void Button::onPointerDown(const PointerEvent&) {
  if (interactable) setPressedLook(true);
}

void Button::onPointerExit(const PointerEvent&) { setPressedLook(false); }

void Button::onPointerUp(const PointerEvent& e) {
  const bool wasPressed = pressed_;
  setPressedLook(false);
  const auto* rect = gameObject().getComponent<RectTransform>();
  const bool inside = !rect || rect->containsWorld(e.world);
  if (wasPressed && inside) click();
}

void Button::onDisable() { setPressedLook(false); }

void registerButton() {
  registerType<Button>("Button", [](auto& t) {
    t.field("onClick", &Button::onClick);
    t.field("interactable", &Button::interactable);
    t.op("click", &Button::click);
  });
}

}  // namespace platform
