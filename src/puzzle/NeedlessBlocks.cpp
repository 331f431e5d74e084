#include "puzzle/NeedlessBlocks.h"

#include "puzzle/Board.h"
#include "puzzle/Solver.h"

namespace puzzle {
namespace {

bool isNeedless(const Level& level, size_t index, int moves, size_t maxStates) {
  if (moves <= 0) return true;  // no block can stand between a solved board and its exit
  Level without = level;
  without.blocks.erase(without.blocks.begin() + std::ptrdiff_t(index));
  SolveOptions options;
  options.maxStates = maxStates;
  options.maxMoves = moves - 1;
  // A solution in fewer moves means the block was needed; only a search that
  // ran out of moves, not of states, proves it needless.
  return solve(Board(without), options).status == SolveStatus::BeyondLimit;
}

}  // namespace

int findNeedlessBlock(const Level& level, int moves, size_t maxStates) {
  for (size_t i = 1; i < level.blocks.size(); ++i) {
    if (isNeedless(level, i, moves, maxStates)) return int(i);
  }
  return -1;
}

Level withoutNeedlessBlocks(const Level& level, int moves, size_t maxStates) {
  Level kept = level;
  for (size_t i = kept.blocks.size(); i-- > 1;) {
    if (isNeedless(kept, i, moves, maxStates)) kept.blocks.erase(kept.blocks.begin() + std::ptrdiff_t(i));
  }
  return kept;
}

}  // namespace puzzle
