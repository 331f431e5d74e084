#pragma once
// Geometry helper: intersection of two lines in the x-z plane.
#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>

class Util : public platform::Behaviour {
 public:
  // Intersects the line through a and b with the line through c and d in the
  // x-z plane. 0 (and out = 0) when a pair coincides or the lines are
  // parallel; otherwise out gets the point (y = 0) and the result is 1 when
  // it lies within both segments' x and z ranges (ends included), -1 when not.
  static int32_t GetIntersection(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c, platform::Vec3 d,
                                 platform::Vec3& out);
};
