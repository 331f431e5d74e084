/*
 * Builds repeatable textures by hashing the corners of a unit grid, blending between them and
 * summing the result at several scales.
 */
#include "Noise.h"

#include <cmath>

namespace assets {

namespace {

float hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // 24 bits fit a float exactly, so both 0 and 1 can occur.
  return float(h & 0xffffffu) / float(0xffffffu);
}

float fade(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float valueNoise(float x, float y, uint32_t seed) {
  // floor, unlike a plain cast, keeps cells even below zero: -0.3 lies in cell -1 at offset 0.7.
  const float fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = int32_t(fx), iy = int32_t(fy);
  const float tx = fade(x - fx), ty = fade(y - fy);
  const float a = hash(ix, iy, seed), b = hash(ix + 1, iy, seed);
  const float c = hash(ix, iy + 1, seed), d = hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fractalNoise(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, weight = 0, amplitude = 1, frequency = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += valueNoise(x * frequency, y * frequency, seed + uint32_t(i)) * amplitude;
    weight += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.0f;
  }
  // Dividing by the total weight, 1.75 for three octaves, keeps the result in 0..1; octaves must
  // be at least 1.
  return sum / weight;
}

}  // namespace assets
