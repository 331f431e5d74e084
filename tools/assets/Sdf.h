#pragma once
// Signed distance functions in pixels: negative inside, positive outside.
// Shapes are combined with min (union), max (intersection) and max(a, -b)
// (subtraction), so every drawing is built from exact, resolution-free edges.
#include <functional>
#include <vector>

namespace assets {

struct Vec2 {
  float x = 0, y = 0;
};

using Sdf = std::function<float(float x, float y)>;

// Axis-aligned box from (x0, y0) to (x1, y1) with corner radius r.
Sdf roundedBox(float x0, float y0, float x1, float y1, float r);
Sdf circle(float cx, float cy, float r);
// Ellipse approximated by scaling a circle; good enough for small gloss shapes.
Sdf ellipse(float cx, float cy, float rx, float ry);
// A stroke of width w with round caps along the segment a-b.
Sdf capsule(Vec2 a, Vec2 b, float w);
// A polyline of round-capped strokes of width w.
Sdf polyline(const std::vector<Vec2>& points, float w);
// Closed polygon (any winding, may be concave).
Sdf polygon(const std::vector<Vec2>& points);
// Ring of radius r and width w, keeping only angles (radians, y down, 0 = +x)
// from a0 sweeping to a1 (a1 > a0); the ends are round.
Sdf arc(float cx, float cy, float r, float w, float a0, float a1);
// Five-pointed star centred at (cx, cy), first point straight up.
Sdf star(float cx, float cy, float outer, float inner);

Sdf unite(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
// Grows (d > 0) or shrinks (d < 0) a shape; also rounds convex corners.
Sdf offset(Sdf a, float d);
Sdf translate(Sdf a, float dx, float dy);

}  // namespace assets
