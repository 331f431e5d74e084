#pragma once
// The hardest start within a set of connected positions: explores every
// position reachable from a board, then measures each one's distance to the
// nearest goal position (moves can always be undone, so distances from the
// goals are distances to them) and picks the largest.
#include "puzzle/Board.h"

#include <cstddef>

namespace puzzle {

struct FarthestState {
  bool solvable = false;  // some reachable position is a goal
  bool complete = true;   // false when the exploration stopped at its state limit
  int moves = -1;         // distance of `positions` to the nearest goal
  Positions positions;    // first farthest position in breadth-first order
  int startMoves = -1;    // distance of the board's own position to the nearest goal (once complete)
  size_t reachable = 0;   // positions explored
  size_t goalPositions = 0;
};

// An exploration that stops at `maxStates` measures what it explored, unless
// `measureStopped` is false: then it reports only that it stopped (complete
// false, nothing solvable), for a caller that rejects such layouts anyway.
FarthestState findFarthestState(const Board& board, size_t maxStates = 20'000'000, bool measureStopped = true);

}  // namespace puzzle
