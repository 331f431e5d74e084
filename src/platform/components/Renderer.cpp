#include "platform/components/Renderer.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/components/Camera.h"

#include <cmath>

namespace platform {

bool Renderer::isDrawable(ScreenBoxSize size) {
  if (std::isfinite(size.w) && std::isfinite(size.h) && size.w <= kMaxDrawnSide && size.h <= kMaxDrawnSide)
    return true;
  if (!refusalLogged_) {
    refusalLogged_ = true;
    std::string path = gameObject().name();
    for (const GameObject* up = gameObject().parent(); up; up = up->parent()) path = up->name() + "/" + path;
    log::error("object \"{}\": a drawn size of {} x {} canvas pixels is past the limit of {}; not drawn", path,
               size.w, size.h, kMaxDrawnSide);
  }
  return false;
}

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
