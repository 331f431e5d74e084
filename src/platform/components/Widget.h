#pragma once
// Helpers shared by the screen widgets.
#include "platform/components/Renderer.h"

namespace platform {

class RectTransform;

// The widget's rectangle on screen (the object's RectTransform, or a
// 100 × 100 box around its position when it has none).
ScreenBox widgetBox(const GameObject& object, const Camera& camera);
const RectTransform* rectOf(const GameObject& object);

}  // namespace platform
