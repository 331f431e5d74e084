// The game's occupancy grid and the solver must agree on every move: a level
// the solver calls solvable in N moves is only honest if the board lets the
// player make exactly the same slides. Random boards of every size, with
// blocks of all five types in random positions, are checked block by block.
#include "board/BlockTypes.h"
#include "board/SlidoraData.h"
#include "puzzle/Board.h"
#include "puzzle/LevelValidation.h"
#include "puzzle/Random.h"

#include "../state/StateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A sound level: the red block first, on the exit's row, then up to
// `blocks` more blocks of random shape where they fit.
puzzle::Level randomLevel(puzzle::Random& random, int blocks) {
  puzzle::Level level;
  level.width = random.between(3, 20);
  level.height = random.between(1, 20);
  std::vector<bool> taken(size_t(level.width * level.height), false);
  auto fits = [&](const puzzle::Block& b) {
    if (b.x < 0 || b.y < 0 || b.x + b.w > level.width || b.y + b.h > level.height) return false;
    for (int y = b.y; y < b.y + b.h; ++y)
      for (int x = b.x; x < b.x + b.w; ++x)
        if (taken[size_t(y * level.width + x)]) return false;
    return true;
  };
  auto place = [&](const puzzle::Block& b) {
    for (int y = b.y; y < b.y + b.h; ++y)
      for (int x = b.x; x < b.x + b.w; ++x) taken[size_t(y * level.width + x)] = true;
    level.blocks.push_back(b);
  };
  const puzzle::Block red{random.between(0, level.width - 2), random.between(0, level.height - 1), 2, 1};
  place(red);
  level.exitX = level.width;
  level.exitY = red.y;
  static constexpr puzzle::Block kShapes[] = {{0, 0, 2, 1}, {0, 0, 1, 2}, {0, 0, 3, 1}, {0, 0, 1, 3}};
  for (int i = 0; i < blocks; ++i) {
    puzzle::Block b = kShapes[random.below(4)];
    b.x = random.between(0, level.width - 1);
    b.y = random.between(0, level.height - 1);
    if (fits(b)) place(b);
  }
  return level;
}

class GridAgreesWithSolver : public state_test::StateFixture {};

TEST_F(GridAgreesWithSolver, EveryBlocksLimitsAreTheSolversSlides) {
  puzzle::Random random(2024);
  int checkedBlocks = 0;
  for (int round = 0; round < 600; ++round) {
    const puzzle::Level level = randomLevel(random, random.between(0, 40));
    ASSERT_EQ(puzzle::findLevelProblem(level), std::nullopt);
    const puzzle::Board board(level);
    puzzle::Positions positions = board.start();

    GameData& game = GameData::getInstance();
    game.blockSizex = level.width;
    game.blockSizey = level.height;
    SlidoraData& grid = SlidoraData::getInstance();

    // A few random slides first, so blocks also stand where no generator puts them.
    for (int step = 0; step < 4; ++step) {
      const std::vector<puzzle::Move> moves = board.legalMoves(positions);
      if (moves.empty()) break;
      const puzzle::Move& move = moves[size_t(random.below(int(moves.size())))];
      positions[size_t(move.block)] = move.to;
    }
    const puzzle::Level now = board.levelAt(positions);
    grid.resetBlocks();
    for (size_t i = 0; i < now.blocks.size(); ++i) {
      const puzzle::Block& b = now.blocks[i];
      ASSERT_TRUE(grid.setBlockState(BlockTypes::typeOf(b.w, b.h, i), b.x, b.y, 1));
    }

    const std::vector<puzzle::Move> moves = board.legalMoves(positions);
    for (size_t i = 0; i < now.blocks.size(); ++i) {
      const puzzle::Block& b = now.blocks[i];
      const int type = BlockTypes::typeOf(b.w, b.h, i);
      ASSERT_EQ(type, puzzle::blockTypeOf(b, i));
      const int at = puzzle::isVertical(b) ? b.y : b.x;
      int lowest = at, highest = at;
      for (const puzzle::Move& move : moves) {
        if (move.block != int(i)) continue;
        lowest = std::min(lowest, move.to);
        highest = std::max(highest, move.to);
      }
      // The press frees the block's own cells before asking for its limits.
      grid.setBlockState(type, b.x, b.y, 0);
      SCOPED_TRACE(::testing::Message() << "round " << round << ", block " << i << " type " << type << " at (" << b.x
                                        << ", " << b.y << ") on " << level.width << " x " << level.height);
      EXPECT_EQ(grid.getleft(type, b.x, b.y), lowest);
      EXPECT_EQ(grid.getright(type, b.x, b.y), highest);
      grid.setBlockState(type, b.x, b.y, 1);
      ++checkedBlocks;
    }
  }
  EXPECT_GT(checkedBlocks, 5000);
}

}  // namespace
