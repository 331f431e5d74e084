#pragma once
// Plain values the drawing interface speaks in: rectangles in design-canvas
// pixels (origin top-left, y down), text styles and nine-slice borders.
#include "platform/Math.h"

#include <algorithm>

namespace platform::render {

// The design canvas every screen is laid out on: a portrait phone.
inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  static RectF intersection(const RectF& a, const RectF& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
  friend bool operator==(const RectF&, const RectF&) = default;
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 32;  // line height basis in canvas pixels
  Color color{1, 1, 1, 1};
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool bold = false;
  // Shrink the font (down to 40 % of fontSize) until the text fits the box:
  // no word wider than the box, at most maxLines lines (0: any), within its height.
  bool shrinkToFit = false;
  int maxLines = 0;
};

// Widths of the fixed edges of a nine-slice image, in texture pixels. The
// same widths are used on screen in canvas pixels, shrunk only when the
// destination is too small to hold both opposite edges.
struct SliceBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
  SliceBorder() = default;
  SliceBorder(float all) : left(all), top(all), right(all), bottom(all) {}  // NOLINT: a single width is the usual case
  SliceBorder(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
};

}  // namespace platform::render
