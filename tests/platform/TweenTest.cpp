/*
 * Checks the easing curves against formulas written out here, then drives tweens through a real
 * engine frame by frame. The curve test calls ease() directly; the fixture tests create objects,
 * start tweens through engine.tweens(), advance with frames() and read the transforms or callbacks
 * back. Durations translate into frame counts: at 1/60 s a frame, 0.5 s takes 30 frames and 0.09 s
 * takes 5.4, so it ends in the sixth. Changing the frame length would shift the half-way checks.
 */
#include "platform/Ease.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace platform;

namespace {

struct CurvePoint {
  Ease curve;
  float t;
  float expected;
};

// Expects t in [0, 1], because pow of a negative base with exponent 2.2 is NaN. At t = 1 the power
// is 0, which removes the sine and leaves exactly 1.
float springFormula(float t) {
  const double pi = std::numbers::pi;
  return float((std::sin(t * pi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t)));
}

TEST(Ease, EveryCurveMatchesItsFormula) {
  const double c4 = 2 * std::numbers::pi / 3;
  auto elastic = [&](double t) { return float(std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1); };
  // End points are literals because the raw formulas miss them: at t = 1 elastic() gives about
  // 1.0005 and 1 - 2^(-10t) gives about 0.9990, both outside the 1e-5 tolerance. The inner bounce
  // points 0.2, 0.5, 0.8 and 0.95 land one in each of the curve's four parabolas.
  const CurvePoint points[] = {
      {Ease::Linear, 0, 0},
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::Linear, 1, 1},
      {Ease::OutExpo, 0, 0},
      {Ease::OutExpo, 0.1f, 0.5f},
      {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
      {Ease::OutExpo, 1, 1},
      {Ease::OutBounce, 0, 0},
      {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
      {Ease::OutBounce, 0.5f, 7.5625f * float(std::pow(0.5 - 1.5 / 2.75, 2)) + 0.75f},
      {Ease::OutBounce, 0.8f, 7.5625f * float(std::pow(0.8 - 2.25 / 2.75, 2)) + 0.9375f},
      {Ease::OutBounce, 0.95f, 7.5625f * float(std::pow(0.95 - 2.625 / 2.75, 2)) + 0.984375f},
      {Ease::OutBounce, 1, 1},
      {Ease::OutElastic, 0, 0},
      {Ease::OutElastic, 0.1f, elastic(0.1)},
      {Ease::OutElastic, 0.3f, elastic(0.3)},
      {Ease::OutElastic, 0.75f, elastic(0.75)},
      {Ease::OutElastic, 1, 1},
      {Ease::Spring, 0, 0},
      {Ease::Spring, 0.25f, springFormula(0.25f)},
      {Ease::Spring, 0.5f, springFormula(0.5f)},
      {Ease::Spring, 0.8f, springFormula(0.8f)},
      {Ease::Spring, 1, 1},
      // Progress outside [0, 1] is clamped.
      {Ease::Linear, -1, 0},
      {Ease::Spring, 2, 1},
  };
  for (const auto& p : points)
    EXPECT_NEAR(ease(p.curve, p.t), p.expected, 1e-5) << "curve " << int(p.curve) << " at " << p.t;
  // The spring overshoots its destination before settling.
  float peak = 0;
  // The formula gives about 1.05 at t = 0.5, so this sweep passes well above 1.
  for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, ease(Ease::Spring, t));
  EXPECT_GT(peak, 1.0f);
}

class Tweening : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame();
  }
  Engine engine;  // 1/60 s frames
};

TEST_F(Tweening, MovesOneWorldCoordinateLinearlyAndCallsBackOnce) {
  GameObject& parent = engine.createObject("parent");
  parent.setLocalPosition({100, 0, 0});
  parent.setLocalScale({2, 2, 1});
  GameObject& block = engine.createObject("block", &parent);
  block.setLocalPosition({10, 5, 0});  // world (120, 10)
  int done = 0;
  engine.tweens().moveWorldX(block, 180, 0.5f).ease(Ease::Linear).onComplete([&] { ++done; });
  frames(15);  // a quarter second: half way
  EXPECT_NEAR(block.position().x, 150, 1e-3);
  EXPECT_NEAR(block.position().y, 10, 1e-4);
  // 45 frames in total, 15 more than the move needs, so a second callback or a tween left in the
  // list would show.
  frames(30);
  EXPECT_FLOAT_EQ(block.position().x, 180);
  // The target is a world coordinate: (180 - 100) / 2 = 40 under the parent's offset and scale.
  EXPECT_FLOAT_EQ(block.localPosition().x, 40);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(Tweening, DelayThenStartValueIsTakenWhenTheTweenBegins) {
  GameObject& o = engine.createObject("o");
  engine.tweens().moveLocal(o, {60, 0, 0}, 0.5f).delay(0.5f).ease(Ease::Linear);
  frames(20);
  o.setLocalPosition({30, 0, 0});  // moved during the delay
  frames(10 + 15);                 // delay over, a quarter second into the move
  // Half way from 30 to 60 is 45; a start value taken at creation would give 30 instead. One frame
  // moves the object by 1, so the tolerance allows about half a frame of drift.
  EXPECT_NEAR(o.localPosition().x, 30 + 30 * 0.5f, 0.6f);
  frames(20);
  EXPECT_FLOAT_EQ(o.localPosition().x, 60);
}

TEST_F(Tweening, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
  GameObject& a = engine.createObject("a");
  GameObject& b = engine.createObject("b");
  engine.setTimeScale(0);
  engine.tweens().scale(a, {2, 2, 2}, 0.5f).ease(Ease::Linear);
  engine.tweens().scale(b, {2, 2, 2}, 0.5f).ease(Ease::Linear).realTime();
  frames(60);
  EXPECT_FLOAT_EQ(a.localScale().x, 1);
  EXPECT_FLOAT_EQ(b.localScale().x, 2);
  engine.setTimeScale(1);
  frames(60);
  EXPECT_FLOAT_EQ(a.localScale().x, 2);
}

TEST_F(Tweening, ValueTweenStepsThroughTheCurve) {
  std::vector<float> seen;
  // With no target object, the tween's only effect is the callback.
  engine.tweens().value(nullptr, 1, 0, 0.09f).ease(Ease::OutExpo).onUpdate([&](float v) { seen.push_back(v); });
  frames(10);
  ASSERT_EQ(seen.size(), 6u);
  // The first callback already carries one frame of progress, not the start value 1.
  EXPECT_NEAR(seen[0], 1 - ease(Ease::OutExpo, (1 / 60.0f) / 0.09f), 1e-5);
  EXPECT_FLOAT_EQ(seen.back(), 0);
}

TEST_F(Tweening, DestroyedTargetStopsWithoutCallingBack) {
  GameObject& o = engine.createObject("o");
  GameObject& owner = engine.createObject("owner");
  int done = 0, steps = 0;
  engine.tweens().moveWorldY(o, 100, 0.5f).onComplete([&] { ++done; });
  engine.tweens().value(&owner, 0, 1, 0.5f).onUpdate([&](float) { ++steps; }).onComplete([&] { ++done; });
  frames(5);
  engine.destroy(o);
  engine.destroy(owner);
  const int stepsBefore = steps;
  // Twice the 30 frames either tween needs, so a surviving one would reach its callback.
  frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(steps, stepsBefore + 1);  // the frame of the destroy request still stepped it
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(Tweening, CompletionMayStartTheNextTween) {
  GameObject& o = engine.createObject("o");
  engine.tweens().moveLocalX(o, 10, 0.09f).ease(Ease::Linear).onComplete([&] {
    engine.tweens().moveLocalX(o, 0, 0.09f).ease(Ease::Linear);
  });
  frames(6);
  // Still exactly 10: the follow-up tween is created during this sixth frame but does not move the
  // object until the next one.
  EXPECT_FLOAT_EQ(o.localPosition().x, 10);
  frames(6);
  EXPECT_FLOAT_EQ(o.localPosition().x, 0);
}

}  // namespace
