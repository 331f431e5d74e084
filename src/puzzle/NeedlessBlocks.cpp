#include "puzzle/NeedlessBlocks.h"

#include "puzzle/Board.h"
#include "puzzle/Solver.h"

namespace puzzle {
namespace {

SolveStatus searchWithout(const Level& level, size_t index, int moves, size_t maxStates, MemoryBudget* budget) {
  if (moves <= 0) return SolveStatus::BeyondLimit;  // no block can stand between a solved board and its exit
  Level without = level;
  without.blocks.erase(without.blocks.begin() + std::ptrdiff_t(index));
  SolveOptions options;
  options.maxStates = maxStates;
  options.maxMoves = moves - 1;
  options.budget = budget;
  return solve(Board(without), options).status;
}

// A solution in fewer moves means the block was needed; only a search that
// ran out of moves, not of states, proves it needless.
bool isNeedless(const Level& level, size_t index, int moves, size_t maxStates) {
  return searchWithout(level, index, moves, maxStates, nullptr) == SolveStatus::BeyondLimit;
}

}  // namespace

BlockNeed blockNeed(const Level& level, size_t index, int moves, size_t maxStates, MemoryBudget* budget) {
  if (index == 0 || index >= level.blocks.size()) return BlockNeed::Unknown;
  switch (searchWithout(level, index, moves, maxStates, budget)) {
    case SolveStatus::Solved: return BlockNeed::Needed;
    case SolveStatus::BeyondLimit: return BlockNeed::Needless;
    default: return BlockNeed::Unknown;
  }
}

int findNeedlessBlock(const Level& level, int moves, size_t maxStates, MemoryBudget* budget) {
  for (size_t i = 1; i < level.blocks.size(); ++i) {
    const SolveStatus status = searchWithout(level, i, moves, maxStates, budget);
    if (status == SolveStatus::OutOfMemory) return kNeedlessUnknown;
    if (status == SolveStatus::BeyondLimit) return int(i);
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
