/*
 * Solves for the crossing point of two lines by Cramer's rule, then checks it against both
 * segments' coordinate ranges.
 */
#include "board/Util.h"

#include "platform/Registry.h"

#include <algorithm>

using platform::Vec3;

int32_t Util::GetIntersection(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3& out) {
  out = {0, 0, 0};
  if ((a.x == b.x && a.z == b.z) || (c.x == d.x && c.z == d.z)) return 0;
  // Solve a + t (b - a) = c + u (d - c) in x and z, in double precision.
  const double rx = double(b.x) - a.x, rz = double(b.z) - a.z;
  const double sx = double(d.x) - c.x, sz = double(d.z) - c.z;
  const double denominator = rx * sz - rz * sx;
  // The comparison is exact: nearly parallel lines still give a point, possibly very far away.
  if (denominator == 0) return 0;
  const double t = ((double(c.x) - a.x) * sz - (double(c.z) - a.z) * sx) / denominator;
  const double x = a.x + t * rx, z = a.z + t * rz;
  out = {float(x), 0, float(z)};
  const auto within = [](double v, double p, double q) {
    // Rounding could push a point just past an end, so the slack grows with the coordinates: ends
    // 0 and 500 allow 0.0005.
    const double eps = 1e-6 * std::max({1.0, std::abs(p), std::abs(q)});
    return v >= std::min(p, q) - eps && v <= std::max(p, q) + eps;
  };
  const bool inside = within(x, a.x, b.x) && within(z, a.z, b.z) && within(x, c.x, d.x) && within(z, c.z, d.z);
  return inside ? 1 : -1;
}

void registerUtil() { platform::registerType<Util>("Util"); }
