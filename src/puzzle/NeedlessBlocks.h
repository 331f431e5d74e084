#pragma once
// A block is needless when the puzzle still takes as many moves without it;
// such blocks only clutter a level, so generated levels carry none.
#include "puzzle/Level.h"

#include <cstddef>

namespace puzzle {

class MemoryBudget;

// What findNeedlessBlock gives when a search ran out of the memory budget.
inline constexpr int kNeedlessUnknown = -2;

// Index of the first block besides the red one whose removal keeps the
// minimum at `moves` (the level's minimum), or -1 when every block is needed;
// kNeedlessUnknown when a search ran out of `budget` first.
int findNeedlessBlock(const Level& level, int moves, size_t maxStates = 20'000'000,
                      MemoryBudget* budget = nullptr);

// The level with needless blocks taken out one by one. Taking out a block never
// raises the minimum, so a block needed once stays needed: one pass suffices.
Level withoutNeedlessBlocks(const Level& level, int moves, size_t maxStates = 20'000'000);

}  // namespace puzzle
