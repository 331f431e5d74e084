/*
 * Holds what renderers share: the comparison that decides what lies on top, the refusal of broken
 * sizes, and the step from a local box to a canvas rectangle.
 */
#include "platform/components/Renderer.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/components/Camera.h"

#include <cmath>

namespace platform {

// Each key decides only when those before it are equal. Two equal places give false both ways, as
// a sort's comparison requires.
bool DrawOrder::before(const DrawOrder& a, const DrawOrder& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (a.z != b.z) return a.z > b.z;  // farther first
  if (a.object != b.object) return a.object < b.object;
  return a.component < b.component;
}

DrawOrder DrawOrder::of(const Renderer& renderer, const GameObject& object, uint32_t objectIndex, uint32_t component) {
  return {renderer.sortingOrder, object.position().z, objectIndex, component};
}

DrawOrder DrawOrder::of(const GameObject& object, uint32_t objectIndex) {
  DrawOrder top{0, object.position().z, objectIndex, 0};
  bool found = false;
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i)
    if (const auto* r = dynamic_cast<const Renderer*>(components[i].get()); r) {
      const DrawOrder order{r->sortingOrder, top.z, objectIndex, uint32_t(i)};
      // The first renderer replaces the placeholder outright. Otherwise a lone renderer with
      // sorting order -5 would lose to the placeholder's 0.
      if (!found || before(top, order)) top = order;
      found = true;
    }
  return top;
}

bool Renderer::isDrawable(ScreenBoxSize size) {
  if (std::isfinite(size.w) && std::isfinite(size.h) && size.w <= kMaxDrawnSide && size.h <= kMaxDrawnSide) return true;
  if (!refusalLogged_) {
    refusalLogged_ = true;
    std::string path = gameObject().name();
    // Walks up to the root, putting each parent's name in front.
    for (const GameObject* up = gameObject().parent(); up; up = up->parent()) path = up->name() + "/" + path;
    log::error("object \"{}\": a drawn size of {} x {} canvas pixels is past the limit of {}; not drawn", path, size.w,
               size.h, kMaxDrawnSide);
  }
  return false;
}

ScreenBox screenBox(const GameObject& object, Vec3 lowerLeft, Vec3 upperRight, const Camera& camera) {
  // Only the centre is transformed; the sides come from the scale, so rotation does not inflate
  // the box. Corners (-50, -20) and (50, 20) at scale 2 and one unit per pixel give 200 × 80, and
  // a centre at pixel (360, 640) puts x, y at (260, 600).
  const Vec3 centre = object.transformPoint((lowerLeft + upperRight) * 0.5f);
  const Vec3 scale = object.lossyScale();
  const float k = camera.unitsPerPixel();
  // The absolute value keeps the width positive on an object mirrored by a negative scale.
  const float w = std::fabs((upperRight.x - lowerLeft.x) * scale.x) / k;
  const float h = std::fabs((upperRight.y - lowerLeft.y) * scale.y) / k;
  const Vec2 c = camera.worldToScreen(centre);
  // World rotation is counter-clockwise with y up; the screen's is clockwise with y down.
  return {c.x - w / 2, c.y - h / 2, w, h, -object.rotation()};
}

}  // namespace platform
