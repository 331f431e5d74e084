#pragma once
// The largest board the game accepts, in cells per side: the same limit the
// level tools check. Level records are edited by hand; a larger (or
// non-positive) size is refused before anything is allocated for it, so a
// typing slip cannot make the grid huge.
#include "puzzle/Level.h"

#include <cstdint>

struct BoardLimits {
  static constexpr int32_t maxSide = puzzle::kMaxBoardSide;

  static constexpr bool isValidSide(int32_t side) { return side >= 1 && side <= maxSide; }
};
