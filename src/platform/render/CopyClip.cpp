#include "platform/render/CopyClip.h"

#include <algorithm>
#include <cmath>

namespace platform::render {
namespace {

bool isFinite(const RectF& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

bool inside(const RectF& r, const RectF& outer) {
  return r.x >= outer.x && r.y >= outer.y && r.right() <= outer.right() && r.bottom() <= outer.bottom();
}

// The axis-aligned bounds of `r` turned clockwise by `radians` about `centre`
// (screen coordinates, y down).
RectF turnedBounds(const RectF& r, Vec2 centre, float radians) {
  if (radians == 0) return r;
  const float c = std::cos(radians), s = std::sin(radians);
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.right(), r.y}, Vec2{r.x, r.bottom()}, Vec2{r.right(), r.bottom()}}) {
    const float dx = corner.x - centre.x, dy = corner.y - centre.y;
    const float x = centre.x + dx * c - dy * s, y = centre.y + dx * s + dy * c;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  return {left, top, right - left, bottom - top};
}

// One axis of a cut copy: texture pixels [from, to) land on [at, end).
struct Span {
  float from, to, at, end;
};

// The spans of one axis: the source [s, s + sw) is drawn on [d, d + dw) and
// only [cut0, cut1] is wanted. Whole pixels that cover the cut land exactly
// where they belong when that stays within `margin` of the cut; otherwise
// each pixel (one colour) is cut to the wanted part on its own.
int spans(float s, float sw, float d, float dw, float cut0, float cut1, float margin, Span out[3]) {
  const float perPixel = sw / dw;
  const float from = std::max(s, std::floor(s + (cut0 - d) * perPixel));
  const float to = std::min(s + sw, std::ceil(s + (cut1 - d) * perPixel));
  const float at = d + (from - s) / perPixel, end = d + (to - s) / perPixel;
  if (to <= from) return 0;
  if ((at >= cut0 - margin && end <= cut1 + margin) || to - from > 3) {
    out[0] = {from, to, at, end};
    return 1;
  }
  int count = 0;
  for (float pixel = from; pixel < to; ++pixel) {
    const float a = std::max(cut0, d + (pixel - s) / perPixel);
    const float b = std::min(cut1, d + (std::min(pixel + 1, to) - s) / perPixel);
    if (b > a) out[count++] = {pixel, std::min(pixel + 1, to), a, b};
  }
  return count;
}

}  // namespace

ClippedCopy clipCopy(const RectF& source, const RectF& dest, float angleDegrees, const RectF& visible) {
  ClippedCopy copy;
  if (!isFinite(dest) || !isFinite(source) || !std::isfinite(angleDegrees) || !(dest.w > 0) || !(dest.h > 0) ||
      !(source.w > 0) || !(source.h > 0) || visible.empty()) {
    return copy;
  }
  const float radians = angleDegrees * float(M_PI) / 180.0f;
  const Vec2 centre = dest.centre();
  const RectF reach{visible.x - visible.w, visible.y - visible.h, 3 * visible.w, 3 * visible.h};
  if (inside(turnedBounds(dest, centre, radians), reach)) {
    copy.count = 1;
    copy.pieces[0] = {source, dest, {dest.w / 2, dest.h / 2}};
    return copy;
  }
  // The visible area seen in the copy's own unturned frame, and the part of
  // the copy that covers it.
  const RectF cut = RectF::intersection(dest, turnedBounds(visible, centre, -radians));
  if (cut.empty()) return copy;
  const float margin = std::max(visible.w, visible.h);
  Span across[3], down[3];
  const int columns = spans(source.x, source.w, dest.x, dest.w, cut.x, cut.right(), margin, across);
  const int rows = spans(source.y, source.h, dest.y, dest.h, cut.y, cut.bottom(), margin, down);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Span& x = across[column];
      const Span& y = down[row];
      const RectF piece{x.at, y.at, x.end - x.at, y.end - y.at};
      copy.pieces[size_t(copy.count++)] = {
          {x.from, y.from, x.to - x.from, y.to - y.from}, piece, {centre.x - piece.x, centre.y - piece.y}};
    }
  }
  return copy;
}

}  // namespace platform::render
