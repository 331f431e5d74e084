#pragma once
// The largest board the game accepts, in cells per side. Level records are
// edited by hand; a larger (or non-positive) size is refused before anything
// is allocated for it, so a typing slip cannot make the grid huge.
#include <cstdint>

struct BoardLimits {
  static constexpr int32_t maxSide = 20;

  static constexpr bool isValidSide(int32_t side) { return side >= 1 && side <= maxSide; }
};
