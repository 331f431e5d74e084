#pragma once
// The rectangle of a screen widget, in the object's local units around its
// pivot. World units are design-canvas pixels at the default camera, so a
// rectangle of 220 × 90 is 220 × 90 canvas pixels when nothing is scaled.
#include "platform/Component.h"
#include "platform/Math.h"

#include <array>

namespace platform {

class RectTransform : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};  // 0,0 lower-left; 1,1 upper-right

  // Local corners: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec3, 4> localCorners() const;
  std::array<Vec3, 4> worldCorners() const;
  Vec3 worldCentre() const;
  // True when a world point lies inside the rectangle (rotation and scale included).
  bool containsWorld(Vec3 world) const;
};

}  // namespace platform
