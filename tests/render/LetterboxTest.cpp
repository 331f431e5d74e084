/*
 * Checks how the 720 x 1280 canvas is fitted into a window and how positions are mapped back onto
 * it. The tests keep three spaces apart: window points, drawable pixels, which may be denser, and
 * canvas pixels. The last test covers sizes for which no fit exists.
 */
#include "platform/render/Letterbox.h"

#include <gtest/gtest.h>

using platform::Vec2;
using platform::render::computeLetterbox;
using platform::render::RectF;

namespace {

// The scale is drawable pixels per canvas pixel, and the viewport is in drawable pixels too.
struct FitCase {
  const char* what;
  int windowW, windowH, drawableW, drawableH;
  float scale;
  RectF viewport;
};

}  // namespace

TEST(Letterbox, FitsTheCanvasCentredWithBarsOnTheLongSides) {
  // In the square row the height decides: 1000 / 1280 = 0.78125, so the width is 720 * 0.78125 =
  // 562.5. The spare 438.5 pixels halve to 219.25, which is rounded down to 219.
  const FitCase cases[] = {
      {"exact size", 720, 1280, 720, 1280, 1.0f, {0, 0, 720, 1280}},
      {"half size", 360, 640, 360, 640, 0.5f, {0, 0, 360, 640}},
      {"too wide: bars left and right", 1440, 1280, 1440, 1280, 1.0f, {360, 0, 720, 1280}},
      {"too tall: bars top and bottom", 720, 1600, 720, 1600, 1.0f, {0, 160, 720, 1280}},
      {"square, odd offset rounds down", 1001, 1000, 1001, 1000, 0.78125f, {219, 0, 562.5f, 1000}},
      {"high-DPI doubles the drawable", 360, 640, 720, 1280, 1.0f, {0, 0, 720, 1280}},
  };
  for (const FitCase& c : cases) {
    const auto box = computeLetterbox(c.windowW, c.windowH, c.drawableW, c.drawableH);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.what;
    EXPECT_EQ(box.viewport, c.viewport) << c.what;
  }
}

TEST(Letterbox, MapsWindowPointsAndTouchesToCanvasPixels) {
  // A 2x high-DPI window twice as wide as the canvas shape: 400 points of
  // bar on each side in drawable pixels (200 points).
  const auto box = computeLetterbox(720, 640, 1440, 1280);
  ASSERT_FLOAT_EQ(box.scale, 1.0f);
  ASSERT_FLOAT_EQ(box.viewport.x, 360.0f);
  // Window x 180 is drawable 360, exactly the viewport's left edge, so it maps to canvas 0.
  EXPECT_EQ(box.windowToCanvas({180, 0}), (Vec2{0, 0}));
  EXPECT_EQ(box.windowToCanvas({360, 320}), (Vec2{360, 640}));
  EXPECT_EQ(box.windowToCanvas({540, 640}), (Vec2{720, 1280}));
  // Positions on a bar are not clamped: 10 * 2 - 360 = -340.
  EXPECT_LT(box.windowToCanvas({10, 10}).x, 0.0f);  // on the left bar
  EXPECT_EQ(box.normalisedToCanvas({0.5f, 0.5f}, {720, 640}), (Vec2{360, 640}));
  // A movement is only scaled; subtracting the bar offset as for a position would be wrong.
  EXPECT_EQ(box.windowDeltaToCanvas({10, -5}), (Vec2{20, -10}));
  EXPECT_EQ(box.canvasToDrawable(Vec2{0, 0}), (Vec2{360, 0}));
}

TEST(Letterbox, AMinimisedWindowGivesNoCanvasInsteadOfDividingByZero) {
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{100, 0}, std::pair{-1, 50}}) {
    const auto box = computeLetterbox(w, h, w, h);
    EXPECT_EQ(box.scale, 0.0f);
    EXPECT_TRUE(box.viewport.empty());
    EXPECT_EQ(box.windowToCanvas({10, 10}), (Vec2{0, 0}));
    EXPECT_EQ(box.windowDeltaToCanvas({10, 10}), (Vec2{0, 0}));
  }
}
