/*
 * Computes how the canvas sits in the drawable area and converts points both ways. Window points
 * are first multiplied by pixelsPerPoint to become drawable pixels, then the viewport offset is
 * removed and the scale divided out. A scale of 0 marks a window without area.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

Letterbox computeLetterbox(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, Vec2 canvas) {
  Letterbox box;
  box.canvas = canvas;
  if (drawableWidth > 0 && drawableHeight > 0)
    box.drawable = {static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};
  if (windowWidth > 0 && windowHeight > 0 && drawableWidth > 0 && drawableHeight > 0) {
    box.pixelsPerPoint = {static_cast<float>(drawableWidth) / static_cast<float>(windowWidth),
                          static_cast<float>(drawableHeight) / static_cast<float>(windowHeight)};
  }
  if (drawableWidth <= 0 || drawableHeight <= 0 || canvas.x <= 0 || canvas.y <= 0) {
    box.scale = 0;
    box.viewport = {};
    return box;
  }
  const float width = static_cast<float>(drawableWidth);
  const float height = static_cast<float>(drawableHeight);
  // The smaller ratio lets the whole canvas fit. For a 720x1280 canvas in 1440x1920 pixels the
  // ratios are 2 and 1.5, so the view is 1080x1920 with bars 180 pixels wide at left and right.
  box.scale = std::min(width / canvas.x, height / canvas.y);
  const float viewWidth = canvas.x * box.scale;
  const float viewHeight = canvas.y * box.scale;
  // Whole-pixel offsets keep the canvas edges and unscaled text crisp.
  box.viewport = {std::floor((width - viewWidth) / 2), std::floor((height - viewHeight) / 2), viewWidth, viewHeight};
  return box;
}

Vec2 Letterbox::windowToCanvas(Vec2 p) const {
  // Nothing can be mapped at scale 0, so the canvas origin is returned instead of dividing by it.
  if (scale <= 0) return {};
  return {(p.x * pixelsPerPoint.x - viewport.x) / scale, (p.y * pixelsPerPoint.y - viewport.y) / scale};
}

Vec2 Letterbox::normalisedToCanvas(Vec2 normalised, Vec2 windowSize) const {
  return windowToCanvas({normalised.x * windowSize.x, normalised.y * windowSize.y});
}

Vec2 Letterbox::windowDeltaToCanvas(Vec2 d) const {
  if (scale <= 0) return {};
  // A movement has no origin, so the viewport offset is left out. At 2 pixels per point and scale
  // 1.5, 3 points become 4 canvas pixels.
  return {d.x * pixelsPerPoint.x / scale, d.y * pixelsPerPoint.y / scale};
}

Vec2 Letterbox::canvasToDrawable(Vec2 p) const { return {viewport.x + p.x * scale, viewport.y + p.y * scale}; }

RectF Letterbox::canvasToDrawable(const RectF& r) const {
  return {viewport.x + r.x * scale, viewport.y + r.y * scale, r.w * scale, r.h * scale};
}

}  // namespace platform::render
