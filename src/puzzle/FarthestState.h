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

FarthestState findFarthestState(const Board& board, size_t maxStates = 20'000'000);

}  // namespace puzzle
