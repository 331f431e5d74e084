/*
 * Derives a widget's corners, centre and hit test from its size and pivot, all through the local
 * corners.
 */
#include "platform/components/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"

namespace platform {

std::array<Vec3, 4> RectTransform::localCorners() const {
  // The pivot is the local origin: a size of 220 × 90 with pivot 0.5, 0.5 runs from -110 to 110
  // and from -45 to 45.
  const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
  const float right = left + size.x, top = bottom + size.y;
  return {Vec3{left, bottom, 0}, Vec3{left, top, 0}, Vec3{right, top, 0}, Vec3{right, bottom, 0}};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
  auto corners = localCorners();
  for (auto& c : corners) c = gameObject().transformPoint(c);
  return corners;
}

Vec3 RectTransform::worldCentre() const {
  const auto c = localCorners();
  // Midpoint of two opposite corners, which differs from the object's position unless the pivot is
  // central.
  return gameObject().transformPoint((c[0] + c[2]) * 0.5f);
}

bool RectTransform::containsWorld(Vec3 world) const {
  const Vec3 local = gameObject().inverseTransformPoint(world);
  const auto c = localCorners();
  // Relies on the corner order, lower-left at 0 and upper-right at 2. Edges count as inside.
  return local.x >= c[0].x && local.x <= c[2].x && local.y >= c[0].y && local.y <= c[2].y;
}

void registerRectTransform() {
  registerType<RectTransform>("RectTransform", [](auto& t) {
    t.field("size", &RectTransform::size);
    t.field("pivot", &RectTransform::pivot);
  });
}

}  // namespace platform
