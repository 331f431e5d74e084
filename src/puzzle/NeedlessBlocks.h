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
int findNeedlessBlock(const Level& level, int moves, size_t maxStates = 20'000'000, MemoryBudget* budget = nullptr);

// Whether block `index` (not the red one) could go without changing the
// minimum `moves`: Needed only when a shorter solution was found without it,
// Needless only when a search that ran out of moves (not of states) proves
// there is none; Unknown when a search stopped at a limit first.
enum class BlockNeed { Needed, Needless, Unknown };
BlockNeed blockNeed(const Level& level, size_t index, int moves, size_t maxStates = 20'000'000,
                    MemoryBudget* budget = nullptr);

// The level with needless blocks taken out one by one. Taking out a block never
// raises the minimum, so a block needed once stays needed: one pass suffices.
Level withoutNeedlessBlocks(const Level& level, int moves, size_t maxStates = 20'000'000);

}  // namespace puzzle
