/*
 * Turns pointer events into clicks and keeps the look of the Image on the same object in step. Two
 * flags, pressed and hovered, hold the state, and each change to them is written to the image in
 * one place. A click needs a press that is still held at the release.
 */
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
  showLook();
}

void Button::setHovered(bool hovered) {
  if (hovered == hovered_) return;
  hovered_ = hovered;
  showLook();
}

// Pressed wins over hovered: a button held down under the mouse looks pressed.
void Button::showLook() {
  auto* image = gameObject().getComponent<Image>();
  if (!image) return;
  image->pressedShade = pressed_ ? 0.82f : 1.0f;
  image->hoverLight = hovered_ && !pressed_ ? Image::kHoverLight : 0.0f;
}

void Button::onPointerDown(const PointerEvent&) {
  if (interactable) setPressedLook(true);
}

void Button::onPointerExit(const PointerEvent&) { setPressedLook(false); }

void Button::onPointerUp(const PointerEvent& e) {
  // Read before setPressedLook clears it. A press that slid off was already cleared by
  // onPointerExit, so returning and releasing fires nothing.
  const bool wasPressed = pressed_;
  setPressedLook(false);
  const auto* rect = gameObject().getComponent<RectTransform>();
  // Without a RectTransform, a release anywhere counts as inside.
  const bool inside = !rect || rect->containsWorld(e.world);
  if (wasPressed && inside) click();
}

void Button::onDisable() {
  hovered_ = false;
  setPressedLook(false);
}

void registerButton() {
  registerType<Button>("Button", [](auto& t) {
    t.field("onClick", &Button::onClick);
    t.field("interactable", &Button::interactable);
    t.op("click", &Button::click);
  });
}

}  // namespace platform
