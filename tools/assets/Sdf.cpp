/*
 * Builds shapes as closures that map a point to a signed distance. Primitives capture their
 * numbers or points by value and combinators capture their operands by value, so a returned shape
 * stands alone and can be nested freely. Nothing is cached: a combined shape evaluates its
 * operands again for each point.
 */
#include "Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

float length(float x, float y) { return std::sqrt(x * x + y * y); }

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const float px = p.x - a.x, py = p.y - a.y;
  const float bx = b.x - a.x, by = b.y - a.y;
  const float len2 = bx * bx + by * by;
  // Clamping t keeps the nearest point on the segment, which gives strokes their round ends. A
  // zero-length segment takes t = 0 and yields the distance to a.
  const float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
  return length(px - bx * t, py - by * t);
}

}  // namespace

Sdf roundedBox(float x0, float y0, float x1, float y1, float r) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
  return [=](float x, float y) {
    const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    // The box is shrunk by r and grown back, which rounds the corners. For 0..100 by 0..60 with r
    // = 10, the point (100, 30) gives qx = 10 and qy = -20, so 10 + 0 - 10 = 0, right on the edge.
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  };
}

Sdf circle(float cx, float cy, float r) {
  return [=](float x, float y) { return length(x - cx, y - cy) - r; };
}

Sdf ellipse(float cx, float cy, float rx, float ry) {
  const float k = std::min(rx, ry);
  // Zero falls on the true outline, but other distances are scaled by the smaller radius: with
  // radii 6 and 4, a point 1 px past the long end gives 0.67.
  return [=](float x, float y) { return (length((x - cx) / rx, (y - cy) / ry) - 1.0f) * k; };
}

Sdf capsule(Vec2 a, Vec2 b, float w) {
  return [=](float x, float y) { return segmentDistance({x, y}, a, b) - w / 2; };
}

Sdf polyline(const std::vector<Vec2>& points, float w) {
  return [=](float x, float y) {
    // With fewer than two points d stays at 1e9 and the shape is empty.
    float d = 1e9f;
    for (size_t i = 1; i < points.size(); ++i) d = std::min(d, segmentDistance({x, y}, points[i - 1], points[i]));
    return d - w / 2;
  };
}

Sdf polygon(const std::vector<Vec2>& points) {
  return [=](float x, float y) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec2 a = points[j], b = points[i];
      d = std::min(d, segmentDistance({x, y}, a, b));
      // Toggles for each edge crossed by a ray to the right, so an odd count means inside. The
      // paired > tests count a shared corner once and skip level edges, which also keeps the
      // divisor from being zero.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
  };
}

Sdf arc(float cx, float cy, float r, float w, float a0, float a1) {
  const Vec2 e0{cx + r * std::cos(a0), cy + r * std::sin(a0)};
  const Vec2 e1{cx + r * std::cos(a1), cy + r * std::sin(a1)};
  return [=](float x, float y) {
    // atan2 returns -pi..pi, so full turns are added until the angle reaches a0. With a0 = pi,
    // straight up is -pi/2 and becomes 3 pi/2, inside a sweep to 2 pi.
    float a = std::atan2(y - cy, x - cx);
    while (a < a0) a += 2 * std::numbers::pi_v<float>;
    if (a <= a1) return std::abs(length(x - cx, y - cy) - r) - w / 2;
    return std::min(length(x - e0.x, y - e0.y), length(x - e1.x, y - e1.y)) - w / 2;
  };
}

Sdf star(float cx, float cy, float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = -std::numbers::pi_v<float> / 2 + float(i) * std::numbers::pi_v<float> / 5;
    const float radius = i % 2 == 0 ? outer : inner;
    points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
  }
  return polygon(points);
}

Sdf unite(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf intersect(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf subtract(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf offset(Sdf a, float d) {
  return [=](float x, float y) { return a(x, y) - d; };
}
Sdf translate(Sdf a, float dx, float dy) {
  return [=](float x, float y) { return a(x - dx, y - dy); };
}

}  // namespace assets
