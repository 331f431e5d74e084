#pragma once
// Straight (not premultiplied) RGBA colour with components in 0..1.
#include <algorithm>
#include <cstdint>

namespace assets {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
constexpr Color hex(uint32_t rgb, float alpha = 1.0f) {
  return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
          float(rgb & 0xff) / 255.0f, alpha};
}

inline Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

inline Color withAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

// Multiplies the colour channels, keeping alpha: lightens above 1, darkens below.
inline Color shade(Color c, float factor) {
  c.r = std::clamp(c.r * factor, 0.0f, 1.0f);
  c.g = std::clamp(c.g * factor, 0.0f, 1.0f);
  c.b = std::clamp(c.b * factor, 0.0f, 1.0f);
  return c;
}

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace assets
