/*
 * Computes easing factors: progress is clamped, then handed to the chosen curve.
 */
#include "platform/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// At t = 1 the formula would stop about 0.001 short, so the end is returned exactly.
float outExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }

float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  // This arc dips to 0.75 at t = 1.5 / 2.75 and is back at 1 at t = 2 / 2.75.
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float outElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float c4 = 2 * std::numbers::pi_v<float> / 3;
  // At t = 0.15 the sine is 1, giving about 1.35, an overshoot.
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
}

// Overshoots the destination and settles back.
float spring(float t) {
  const float pi = std::numbers::pi_v<float>;
  return (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

}  // namespace

float ease(Ease curve, float t) {
  // Without the clamp, t above 1 would give spring a negative base and NaN.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case Ease::Linear: return t;
    case Ease::OutExpo: return outExpo(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::OutElastic: return outElastic(t);
    case Ease::Spring: return spring(t);
  }
  return t;
}

}  // namespace platform
