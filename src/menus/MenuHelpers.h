#pragma once
// Small helpers shared by the menu screens: finding objects by name, setting
// the first label of an object, the side-by-side screen panels' slide width
// and time, the game screen's controller.
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/components/Label.h"
#include "platform/components/RectTransform.h"
#include "scene/MainScript.h"

#include <array>
#include <string>
#include <string_view>

namespace menus {

// How long a screen takes to slide in beside the one it replaces.
inline constexpr float kSlideSeconds = 1.0f;

// The game screen's controller, on the parent of the game panel.
inline MainScript* controllerOf(platform::GameObject* gamePanel) {
  platform::GameObject* holder = gamePanel ? gamePanel->parent() : nullptr;
  return holder ? holder->getComponent<MainScript>() : nullptr;
}

inline platform::Ref<platform::GameObject> refTo(platform::GameObject* object) {
  return object ? object->ref() : platform::Ref<platform::GameObject>();
}

inline platform::Ref<platform::GameObject> findRef(std::string_view name) {
  return refTo(platform::Engine::current().find(name));
}

// The first object of that name in the loaded scenes, active or not.
inline platform::GameObject* findAny(std::string_view name) {
  platform::GameObject* found = nullptr;
  platform::Engine::current().forEachObject(
      [&](platform::GameObject& o) {
        if (!found && o.name() == name) found = &o;
        return !found;
      },
      true);
  return found;
}

// Sets the first label on or below `object`; nothing when either is missing.
inline void setLabel(platform::GameObject* object, const std::string& text) {
  if (platform::Label* label = platform::Label::firstOn(object)) label->text = text;
}

// The local corners of the rectangle of `panel`'s parent (bottom-left,
// top-left, top-right, bottom-right); zeros when there is none.
inline std::array<platform::Vec3, 4> parentCorners(const platform::GameObject* panel) {
  const platform::RectTransform* rect =
      panel && panel->parent() ? panel->parent()->getComponent<platform::RectTransform>() : nullptr;
  return rect ? rect->localCorners() : std::array<platform::Vec3, 4>{};
}

}  // namespace menus
