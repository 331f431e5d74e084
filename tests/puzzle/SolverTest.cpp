#include "LevelBuilding.h"
#include "puzzle/Board.h"
#include "puzzle/FarthestState.h"
#include "puzzle/Random.h"
#include "puzzle/Solver.h"
#include "puzzle/StateSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <tuple>
#include <map>
#include <optional>

namespace puzzle {
namespace {

using testing::level;
using testing::replay;

struct SolveCase {
  const char* name;
  Level start;
  int moves;  // -1: no solution
};

class SolverCases : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolverCases, FindsTheMinimumAndALegalSolution) {
  const SolveCase& c = GetParam();
  const SolveResult result = solve(c.start);
  if (c.moves < 0) {
    EXPECT_EQ(result.status, SolveStatus::NoSolution);
    EXPECT_TRUE(result.steps.empty());
    return;
  }
  ASSERT_EQ(result.status, SolveStatus::Solved);
  EXPECT_EQ(result.moves, c.moves);
  ASSERT_EQ(result.steps.size(), size_t(c.moves));
  const auto end = replay(c.start, result.steps);
  ASSERT_TRUE(end.has_value()) << "the solution holds an illegal step";
  EXPECT_TRUE(Board(c.start).isGoal(end->end));
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, SolverCases,
    ::testing::Values(
        SolveCase{"AlreadyAtTheExit", level(6, 6, {{4, 3, 2, 1}}), 0},
        SolveCase{"OneMoveFromTheExit", level(6, 6, {{1, 3, 2, 1}}), 1},
        // The editor's example: the 1x3 block must go all the way down.
        SolveCase{"VerticalThreeCellBlockInTheWay", level(6, 6, {{1, 3, 2, 1}, {3, 2, 1, 3}}), 2},
        // Down is blocked, so the 1x3 block at the top can only leave by the bottom
        // after the block under it moves.
        SolveCase{"ThreeCellBlockHeldByAnother", level(6, 6, {{0, 3, 2, 1}, {4, 3, 1, 3}, {3, 0, 2, 1}}), 3},
        // A horizontal block right of the red one on its row can never leave it.
        SolveCase{"BlockedForGood", level(6, 6, {{0, 3, 2, 1}, {4, 3, 2, 1}}), -1},
        SolveCase{"ColumnFilledByTwoBlocks", level(6, 6, {{0, 3, 2, 1}, {2, 3, 1, 3}, {2, 0, 1, 3}}), -1},
        // The 1x2 block at (2,2) must go down to let the top block pass, and
        // back up out of the red row afterwards.
        SolveCase{"BlockerMustMoveTwice", level(5, 4, {{1, 1, 2, 1}, {2, 2, 1, 2}, {3, 3, 2, 1}, {4, 1, 1, 2}}), 6},
        SolveCase{"LargestBoard", level(20, 20, {{0, 10, 2, 1}, {10, 9, 1, 3}}), 2}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Solver, BlockerMovesTwiceInTheSolution) {
  const Level start = level(5, 4, {{1, 1, 2, 1}, {2, 2, 1, 2}, {3, 3, 2, 1}, {4, 1, 1, 2}});
  const SolveResult result = solve(start);
  ASSERT_EQ(result.moves, 6);
  const auto played = replay(start, result.steps);
  ASSERT_TRUE(played.has_value());
  EXPECT_EQ(played->movesOf[1], 2);
}

TEST(Solver, IsRepeatable) {
  const Level start = level(5, 4, {{1, 1, 2, 1}, {2, 2, 1, 2}, {3, 3, 2, 1}, {4, 1, 1, 2}});
  EXPECT_EQ(solve(start).steps, solve(start).steps);
}

TEST(Solver, InvalidLevelIsReportedNotSearched) {
  const SolveResult result = solve(level(6, 6, {{5, 3, 2, 1}}));
  EXPECT_EQ(result.status, SolveStatus::InvalidLevel);
  EXPECT_NE(result.error.find("does not fit"), std::string::npos) << result.error;
}

TEST(Solver, LimitsStopTheSearch) {
  const Level start = level(5, 4, {{1, 1, 2, 1}, {2, 2, 1, 2}, {3, 3, 2, 1}, {4, 1, 1, 2}});
  SolveOptions shallow;
  shallow.maxMoves = 5;
  EXPECT_EQ(solve(start, shallow).status, SolveStatus::BeyondLimit);
  shallow.maxMoves = 6;
  EXPECT_EQ(solve(start, shallow).moves, 6);
  SolveOptions small;
  small.maxStates = 3;
  EXPECT_EQ(solve(start, small).status, SolveStatus::TooManyStates);
}

// A plain breadth-first search over the readable rules, to hold the packed
// search to: same minimum on random layouts of every packing size. Gives
// nothing for layouts with more positions than a test should walk.
constexpr size_t kPlainSearchLimit = 10000;

std::optional<int> plainMinimum(const Level& start) {
  const Board board(start);
  std::map<Positions, int> depth{{board.start(), 0}};
  std::deque<Positions> queue{board.start()};
  while (!queue.empty()) {
    const Positions at = queue.front();
    queue.pop_front();
    if (board.isGoal(at)) return depth[at];
    for (const Move& move : board.legalMoves(at)) {
      Positions next = at;
      next[size_t(move.block)] = move.to;
      if (depth.emplace(next, depth[at] + 1).second) queue.push_back(next);
    }
    if (depth.size() > kPlainSearchLimit) return std::nullopt;
  }
  return -1;
}

Level randomLevel(Random& random, int width, int height, int blocks) {
  Level made = level(width, height, {{random.below(width - 1), random.below(height), 2, 1}});
  for (int tries = 0; tries < 400 && int(made.blocks.size()) <= blocks; ++tries) {
    const int length = random.between(2, 3);
    const bool vertical = random.below(2) == 1;
    Block b{0, 0, vertical ? 1 : length, vertical ? length : 1};
    if (b.w > width || b.h > height) continue;
    b.x = random.below(width - b.w + 1);
    b.y = random.below(height - b.h + 1);
    bool free = true;
    for (const Block& o : made.blocks) {
      free = free && !(b.x < o.x + o.w && o.x < b.x + b.w && b.y < o.y + o.h && o.y < b.y + b.h);
    }
    if (free) made.blocks.push_back(b);
  }
  return made;
}

struct Packing {
  int width, height, blocks;
};

class SolverAgreement : public ::testing::TestWithParam<Packing> {};

TEST_P(SolverAgreement, MatchesAPlainSearch) {
  const Packing p = GetParam();
  Random random(uint64_t(p.width * 100 + p.height * 7 + p.blocks));
  int compared = 0;
  for (int i = 0; i < 100 && compared < 12; ++i) {
    const Level start = randomLevel(random, p.width, p.height, p.blocks);
    // The packed exploration measures the layout cheaply before the plain search walks it.
    if (!findFarthestState(Board(start), kPlainSearchLimit).complete) continue;
    const std::optional<int> expected = plainMinimum(start);
    ASSERT_TRUE(expected.has_value());
    ++compared;
    const SolveResult fast = solve(start);
    ASSERT_NE(fast.status, SolveStatus::InvalidLevel) << fast.error;
    EXPECT_EQ(fast.moves, *expected) << "layout " << i;
    if (fast.status == SolveStatus::Solved) {
      EXPECT_TRUE(replay(start, fast.steps).has_value());
    }
  }
  EXPECT_GE(compared, 6) << "too few layouts small enough to compare";
}

// 6x6 fits one word of cells and key; 9x9 needs several words of cells.
INSTANTIATE_TEST_SUITE_P(Packings, SolverAgreement,
                         ::testing::Values(Packing{6, 6, 9}, Packing{6, 6, 13}, Packing{4, 5, 4}, Packing{9, 9, 34}),
                         [](const auto& test) {
                           return std::to_string(test.param.width) + "x" + std::to_string(test.param.height) + "with" +
                                  std::to_string(test.param.blocks);
                         });

// Boards too big to search still have to move right: walk at random and
// compare the packed moves with the plain ones at every position. The large
// boards need keys of several words.
class PackedMoves : public ::testing::TestWithParam<Packing> {};

TEST_P(PackedMoves, MatchThePlainRules) {
  const Packing p = GetParam();
  Random random(uint64_t(p.blocks));
  const Level start = randomLevel(random, p.width, p.height, p.blocks);
  const Board board(start);
  detail::withStateSpace(board, [&](const auto& space) {
    auto key = space.encode(board.start());
    for (int step = 0; step < 200; ++step) {
      const Positions at = space.decode(key);
      std::vector<std::tuple<int, int, int>> packed, plain;
      std::vector<decltype(key)> next;
      space.forEachMove(key, [&](int block, int from, int to, const auto& moved) {
        packed.emplace_back(block, from, to);
        next.push_back(moved);
        return false;
      });
      for (const Move& m : board.legalMoves(at)) plain.emplace_back(m.block, m.from, m.to);
      std::sort(packed.begin(), packed.end());
      std::sort(plain.begin(), plain.end());
      ASSERT_EQ(packed, plain) << "at step " << step;
      if (next.empty()) break;
      key = next[size_t(random.below(int(next.size())))];
    }
  });
}

INSTANTIATE_TEST_SUITE_P(LargeBoards, PackedMoves,
                         ::testing::Values(Packing{12, 12, 40}, Packing{20, 20, 60}, Packing{20, 20, 150},
                                           Packing{8, 8, 12}),
                         [](const auto& test) {
                           return std::to_string(test.param.width) + "x" + std::to_string(test.param.height) + "with" +
                                  std::to_string(test.param.blocks);
                         });

}  // namespace
}  // namespace puzzle
