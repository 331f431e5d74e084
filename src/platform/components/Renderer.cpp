#include "platform/components/Renderer.h"

#include "platform/GameObject.h"
#include "platform/components/Camera.h"

#include <cmath>

namespace platform {

ScreenBox screenBox(const GameObject& object, Vec3 lowerLeft, Vec3 upperRight, const Camera& camera) {
  const Vec3 centre = object.transformPoint((lowerLeft + upperRight) * 0.5f);
  const Vec3 scale = object.lossyScale();
  const float k = camera.unitsPerPixel();
  const float w = std::fabs((upperRight.x - lowerLeft.x) * scale.x) / k;
  const float h = std::fabs((upperRight.y - lowerLeft.y) * scale.y) / k;
  const Vec2 c = camera.worldToScreen(centre);
  // World rotation is counter-clockwise with y up; the screen's is clockwise with y down.
  return {c.x - w / 2, c.y - h / 2, w, h, -object.rotation()};
}

}  // namespace platform
