#include "LevelBuilding.h"
#include "puzzle/ExploredLayouts.h"
#include "puzzle/FarthestState.h"
#include "puzzle/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace puzzle {
namespace {

using testing::level;

// A red block, two verticals in its row and two more blocks, in the order given.
const Level kLayout = level(6, 6, {{0, 3, 2, 1}, {2, 2, 1, 3}, {4, 3, 1, 2}, {3, 0, 2, 1}, {0, 1, 3, 1}});

Level withBlocksReversed(Level level) {
  std::reverse(level.blocks.begin() + 1, level.blocks.end());
  return level;
}

TEST(ExploredLayouts, KnowsALayoutByItsBlocksAndTheirOrder) {
  ExploredLayouts explored;
  EXPECT_FALSE(explored.known(kLayout));
  EXPECT_EQ(explored.sameBlocks(kLayout), nullptr);
  const FarthestState found = findFarthestState(Board(kLayout));
  ASSERT_TRUE(found.complete && found.solvable);
  ASSERT_NE(found.startMoves, found.moves) << "the layout's own position must not be one of the hardest";
  explored.remember(kLayout, found);

  const std::optional<FarthestState> same = explored.known(kLayout);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->positions, found.positions);
  EXPECT_EQ(same->moves, found.moves);

  // Another order of the same blocks: only what holds for every order.
  const Level reordered = withBlocksReversed(kLayout);
  EXPECT_FALSE(explored.known(reordered));
  const FarthestState* sameBlocks = explored.sameBlocks(reordered);
  ASSERT_NE(sameBlocks, nullptr);
  EXPECT_EQ(sameBlocks->moves, found.moves);
  EXPECT_TRUE(sameBlocks->positions.empty());

  // The hardest position's layout in another order: its own position comes
  // first, as an exploration of it finds.
  const Level hardest = withBlocksReversed(Board(kLayout).levelAt(found.positions));
  const std::optional<FarthestState> fromHardest = explored.known(hardest);
  ASSERT_TRUE(fromHardest);
  const FarthestState exploredHardest = findFarthestState(Board(hardest));
  EXPECT_EQ(fromHardest->positions, exploredHardest.positions);
  EXPECT_EQ(fromHardest->moves, exploredHardest.moves);
  EXPECT_EQ(fromHardest->startMoves, exploredHardest.startMoves);
  EXPECT_EQ(fromHardest->reachable, exploredHardest.reachable);

  struct Case {
    const char* what;
    Level layout;
  };
  Level moved = kLayout;
  moved.blocks[3].x = 4;
  Level otherRed = kLayout;  // the red block and a 2x1 trade places
  otherRed.blocks[0] = {3, 0, 2, 1};
  otherRed.blocks[3] = {0, 3, 2, 1};
  Level fewer = kLayout;
  fewer.blocks.pop_back();
  const Case others[] = {{"a block moved", moved}, {"another red block", otherRed}, {"a block fewer", fewer}};
  for (const Case& c : others) {
    EXPECT_FALSE(explored.known(c.layout)) << c.what;
    EXPECT_EQ(explored.sameBlocks(c.layout), nullptr) << c.what;
  }
}

// What the climb takes from a layout with the same blocks in another order:
// the exploration stops at its limit for both or neither, and a finished one
// finds the same moves for both.
TEST(ExploredLayouts, TheOrderOfTheBlocksChangesNeitherTheMovesNorTheStop) {
  int finished = 0;
  int stopped = 0;
  for (int i = 0; i < 40; ++i) {
    // Random blocks on free cells, none lying in the red row.
    Random placing = Random::stream(99, uint64_t(i));
    Level layout = level(6, 6, {{placing.below(5), 3, 2, 1}});
    for (int b = 0; b < 14; ++b) {
      const bool vertical = placing.below(2) == 1;
      const int length = placing.percent(50) ? 3 : 2;
      Block block{0, 0, vertical ? 1 : length, vertical ? length : 1};
      block.x = placing.below(6 - block.w + 1);
      block.y = placing.below(6 - block.h + 1);
      if (!vertical && block.y == 3) continue;
      const bool overlaps = std::any_of(layout.blocks.begin(), layout.blocks.end(), [&](const Block& o) {
        return block.x < o.x + o.w && o.x < block.x + block.w && block.y < o.y + o.h && o.y < block.y + block.h;
      });
      if (!overlaps) layout.blocks.push_back(block);
    }
    const size_t limit = 3000;
    const FarthestState a = findFarthestState(Board(layout), limit);
    const FarthestState b = findFarthestState(Board(withBlocksReversed(layout)), limit);
    ASSERT_EQ(a.complete, b.complete) << "layout " << i;
    if (!a.complete) {
      ++stopped;
      continue;
    }
    ++finished;
    EXPECT_EQ(a.solvable, b.solvable) << "layout " << i;
    EXPECT_EQ(a.moves, b.moves) << "layout " << i;
    EXPECT_EQ(a.reachable, b.reachable) << "layout " << i;
    EXPECT_EQ(a.startMoves, b.startMoves) << "layout " << i;
  }
  EXPECT_GT(finished, 5);
  EXPECT_GT(stopped, 0);
}

}  // namespace
}  // namespace puzzle
