/*
 * Finds a widget's box on screen by handing two local corners to screenBox(), from its
 * RectTransform or, without one, from a square centred on its origin.
 */
#include "platform/components/Widget.h"

#include "platform/GameObject.h"
#include "platform/components/RectTransform.h"

namespace platform {

const RectTransform* rectOf(const GameObject& object) { return object.getComponent<RectTransform>(); }

ScreenBox widgetBox(const GameObject& object, const Camera& camera) {
  if (const RectTransform* rect = rectOf(object)) {
    const auto c = rect->localCorners();
    return screenBox(object, c[0], c[2], camera);
  }
  return screenBox(object, {-50, -50, 0}, {50, 50, 0}, camera);
}

}  // namespace platform
