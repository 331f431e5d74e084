#pragma once
// Fits the design canvas into a window of any shape: uniform scale, centred,
// bars on the two sides that are too long. Works in drawable pixels, which on
// a high-DPI screen outnumber the window's points.
#include "platform/Math.h"
#include "platform/render/Geometry.h"

namespace platform::render {

struct Letterbox {
  RectF viewport;             // where the canvas lies, in drawable pixels
  float scale = 1;            // drawable pixels per canvas pixel
  Vec2 pixelsPerPoint{1, 1};  // drawable pixels per window point, per axis
  Vec2 canvas{kCanvasWidth, kCanvasHeight};
  Vec2 drawable;  // the whole drawable area, bars included

  // A window point (mouse coordinates) to a canvas point. Points on the bars
  // map outside the canvas rectangle; callers decide what that means.
  Vec2 windowToCanvas(Vec2 windowPoint) const;
  // A touch position normalised over the window (0..1 on both axes).
  Vec2 normalisedToCanvas(Vec2 normalised, Vec2 windowSize) const;
  // A movement in window points to the same movement in canvas pixels.
  Vec2 windowDeltaToCanvas(Vec2 windowDelta) const;
  Vec2 canvasToDrawable(Vec2 canvasPoint) const;
  RectF canvasToDrawable(const RectF& canvasRect) const;
};

// Sizes are whole pixels as SDL reports them. A zero or negative size (a
// minimised window) yields scale 0 and an empty viewport rather than a
// division by zero.
Letterbox computeLetterbox(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                           Vec2 canvas = {kCanvasWidth, kCanvasHeight});

}  // namespace platform::render
