#pragma once
// Smooth value noise from an integer hash: the same inputs always give the
// same texture, with no random state.
#include <cstdint>

namespace assets {

// Noise in 0..1 with features about one unit apart; seed picks a variant.
float valueNoise(float x, float y, uint32_t seed);
// Sum of octaves of valueNoise, in 0..1.
float fractalNoise(float x, float y, uint32_t seed, int octaves);

}  // namespace assets
