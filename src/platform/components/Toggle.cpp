/*
 * Keeps an on/off state, shows it through two mark objects and flips it on a tap. A press records
 * whether the toggle was interactable, and the release flips the state only if that held. Changes
 * through setIsOn() update the marks before listeners hear of them; loading writes the state
 * directly, and awake() brings the marks in line.
 */
#include "platform/components/Toggle.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/components/Image.h"
#include "platform/components/RectTransform.h"

namespace platform {

void Toggle::showState() {
  if (GameObject* on = checkmark.get()) on->setActive(isOn_);
  if (GameObject* off = offMark.get()) off->setActive(!isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showState();
}

void Toggle::setIsOn(bool on) {
  // Setting the present state again fires nothing, so a listener that sets the same value back
  // does not loop.
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  onValueChanged.fire(Json(on));
}

void Toggle::awake() { showState(); }

void Toggle::onPointerDown(const PointerEvent&) { pressed_ = interactable; }

void Toggle::onPointerUp(const PointerEvent& e) {
  const auto* rect = gameObject().getComponent<RectTransform>();
  // Without a RectTransform there is no area to test, so a release anywhere counts.
  const bool inside = !rect || rect->containsWorld(e.world);
  if (pressed_ && inside && interactable) setIsOn(!isOn_);
  pressed_ = false;
}

void Toggle::setHovered(bool hovered) {
  if (auto* image = gameObject().getComponent<Image>()) image->hoverLight = hovered ? Image::kHoverLight : 0.0f;
}

// Clears the light, which would otherwise stay on the image of a toggle disabled under the mouse.
void Toggle::onDisable() { setHovered(false); }

struct ToggleFields {
  static void isOn(Toggle& t, const Json& v, LoadContext& ctx) {
    // A value of another type is reported and leaves the state as it was.
    if (!v.isBool()) return ctx.error("expected true or false");
    t.isOn_ = v.asBool();
  }
};

void registerToggle() {
  registerType<Toggle>("Toggle", [](auto& t) {
    t.field("onValueChanged", &Toggle::onValueChanged);
    t.field("interactable", &Toggle::interactable);
    t.field("checkmark", &Toggle::checkmark);
    t.field("offMark", &Toggle::offMark);
    t.field("isOn", std::function<void(Toggle&, const Json&, LoadContext&)>(&ToggleFields::isOn));
    t.op("setIsOn", &Toggle::setIsOn);
  });
}

}  // namespace platform
