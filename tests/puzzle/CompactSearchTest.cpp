// The compact search form (boards of up to 64 cells) held against the general
// one and against the readable rules: the same slides in the same order, and
// searches that meet the same positions in the same order, so every answer
// agrees to the last field.
#include "LevelBuilding.h"
#include "puzzle/Board.h"
#include "puzzle/CompactSpace.h"
#include "puzzle/FarthestState.h"
#include "puzzle/LevelReader.h"
#include "puzzle/LevelValidation.h"
#include "puzzle/Random.h"
#include "puzzle/SearchForm.h"
#include "puzzle/Solver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace puzzle {
namespace {

using detail::CompactSpace;
using detail::SearchForm;
using testing::replay;

// A random sound layout: the red block on a random row, the exit anywhere
// from the red block's reach to the right edge, then up to `blocks` others.
Level randomLayout(Random& random, int width, int height, int blocks, int longPercent) {
  Level made;
  made.width = width;
  made.height = height;
  made.blocks.push_back(Block{random.below(width - 1), random.below(height), 2, 1});
  made.exitY = made.blocks[0].y;
  made.exitX = random.percent(70) ? width : random.between(2, width);
  for (int tries = 0; tries < 400 && int(made.blocks.size()) <= blocks; ++tries) {
    const int length = random.percent(longPercent) ? 3 : 2;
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

struct Shape {
  int width, height, blocks, longPercent;
};

std::string shapeName(const Shape& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height) + "with" + std::to_string(s.blocks);
}

// Full boards and open ones, square and long lanes (the 16- and 20-cell lanes
// need several stores of slide numbers), 64 cells exactly (bit 63 in use), and
// a 2-wide board whose red block cannot move.
const Shape kShapes[] = {
    {6, 6, 6, 30},  {6, 6, 10, 30},  {6, 6, 13, 30}, {6, 6, 16, 20}, {4, 5, 4, 30},  {8, 8, 10, 30},
    {8, 8, 18, 40}, {5, 12, 12, 30}, {3, 20, 6, 50}, {20, 3, 8, 30}, {16, 4, 9, 30}, {4, 16, 9, 30},
    {7, 9, 16, 30}, {9, 7, 14, 30},  {2, 10, 4, 0},  {3, 3, 2, 0},
};

std::vector<std::tuple<int, int, int>> plainMoves(const Board& board, const Positions& at) {
  std::vector<std::tuple<int, int, int>> moves;
  for (const Move& m : board.legalMoves(at)) moves.emplace_back(m.block, m.from, m.to);
  return moves;
}

class CompactForm : public ::testing::TestWithParam<Shape> {};

// Random walks: at every position the compact slides are the plain rules'
// moves in the plain rules' order, and the cells they give are the cells of
// the position they lead to.
TEST_P(CompactForm, SlidesAreThePlainMovesInTheirOrder) {
  const Shape s = GetParam();
  Random random(uint64_t(s.width * 1000 + s.height * 10 + s.blocks));
  int walked = 0;
  for (int layout = 0; layout < 20; ++layout) {
    const Level start = randomLayout(random, s.width, s.height, s.blocks, s.longPercent);
    ASSERT_FALSE(findLevelProblem(start).has_value()) << *findLevelProblem(start);
    const Board board(start);
    if (!CompactSpace::fits(board)) continue;
    const CompactSpace space(board);
    uint64_t key = space.encode(board.start());
    uint64_t cells = space.cellsAt(board.start());
    ASSERT_EQ(space.decode(key), board.start());
    for (int step = 0; step < 100; ++step) {
      const Positions at = space.decode(key);
      ASSERT_EQ(cells, space.cellsAt(at)) << "layout " << layout << " step " << step;
      ASSERT_EQ(space.isGoal(key), board.isGoal(at));
      uint16_t slides[CompactSpace::kSlideRoom];
      const size_t count = space.slides(key, cells, slides);
      std::vector<std::tuple<int, int, int>> compact;
      for (size_t i = 0; i < count; ++i) {
        const uint64_t next = key ^ space.slide(slides[i]).key;
        const int block = space.movedBlock(key, next);
        ASSERT_GE(block, 0);
        compact.emplace_back(block, at[size_t(block)], space.position(next, block));
      }
      ASSERT_EQ(compact, plainMoves(board, at)) << "layout " << layout << " step " << step;
      if (count == 0) break;
      const CompactSpace::Slide& taken = space.slide(slides[size_t(random.below(int(count)))]);
      key ^= taken.key;
      cells ^= taken.cells;
      ++walked;
    }
  }
  EXPECT_GT(walked, 0) << "no layout of this shape fits the compact form";
}

void expectSameSolve(const SolveResult& compact, const SolveResult& general, const std::string& what) {
  EXPECT_EQ(compact.status, general.status) << what;
  EXPECT_EQ(compact.moves, general.moves) << what;
  EXPECT_EQ(compact.steps, general.steps) << what;
  EXPECT_EQ(compact.statesVisited, general.statesVisited) << what;
}

void expectSameFarthest(const FarthestState& compact, const FarthestState& general, const std::string& what) {
  EXPECT_EQ(compact.solvable, general.solvable) << what;
  EXPECT_EQ(compact.complete, general.complete) << what;
  EXPECT_EQ(compact.moves, general.moves) << what;
  EXPECT_EQ(compact.positions, general.positions) << what;
  EXPECT_EQ(compact.startMoves, general.startMoves) << what;
  EXPECT_EQ(compact.reachable, general.reachable) << what;
  EXPECT_EQ(compact.goalPositions, general.goalPositions) << what;
}

// Both forms on the same layouts, with and without limits: the same answers,
// the same solutions and the same numbers of positions. A state limit keeps
// the open layouts small enough for the general form.
TEST_P(CompactForm, SearchesAgreeWithTheGeneralForm) {
  const Shape s = GetParam();
  Random random(uint64_t(s.width * 7919 + s.height * 31 + s.blocks));
  int compared = 0;
  int solved = 0;
  for (int layout = 0; layout < 24; ++layout) {
    const Level start = randomLayout(random, s.width, s.height, s.blocks, s.longPercent);
    const Board board(start);
    if (!CompactSpace::fits(board)) continue;
    ASSERT_EQ(detail::searchFormFor(board), SearchForm::Compact);
    const std::string what = shapeName(s) + " layout " + std::to_string(layout);

    SolveOptions capped;
    capped.maxStates = 60'000;
    const SolveResult compact = detail::solveIn(SearchForm::Compact, board, capped);
    expectSameSolve(compact, detail::solveIn(SearchForm::General, board, capped), what);
    ++compared;
    if (compact.status == SolveStatus::Solved) {
      ++solved;
      const auto played = replay(start, compact.steps);
      ASSERT_TRUE(played.has_value()) << what << ": an illegal step";
      EXPECT_TRUE(board.isGoal(played->end)) << what;
      SolveOptions shallow = capped;
      shallow.maxMoves = compact.moves - 1;
      expectSameSolve(detail::solveIn(SearchForm::Compact, board, shallow),
                      detail::solveIn(SearchForm::General, board, shallow), what + " below its minimum");
    }
    SolveOptions tiny;
    tiny.maxStates = size_t(1 + random.below(40));
    expectSameSolve(detail::solveIn(SearchForm::Compact, board, tiny),
                    detail::solveIn(SearchForm::General, board, tiny), what + " with a small state limit");

    const size_t exploreLimit = layout % 3 == 0 ? size_t(1 + random.below(200)) : 60'000;
    expectSameFarthest(detail::findFarthestStateIn(SearchForm::Compact, board, exploreLimit),
                       detail::findFarthestStateIn(SearchForm::General, board, exploreLimit), what);
  }
  EXPECT_GE(compared, 10) << "too few layouts fit the compact form";
  EXPECT_GE(solved, 1) << "no layout had a solution";
}

INSTANTIATE_TEST_SUITE_P(Shapes, CompactForm, ::testing::ValuesIn(kShapes),
                         [](const auto& test) { return shapeName(test.param); });

struct FitCase {
  const char* name;
  Level level;
  bool fits;
};

class CompactFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CompactFit, TakesTheBoardsThatFit) {
  const FitCase& c = GetParam();
  const Board board(c.level);
  EXPECT_EQ(CompactSpace::fits(board), c.fits);
  EXPECT_EQ(detail::searchFormFor(board), c.fits ? SearchForm::Compact : SearchForm::General);
}

// 22 horizontal blocks on 8 rows of 8 need 3 bits each: 66 bits of key.
Level twentyTwoOnEightByEight() {
  Level made = testing::level(8, 8, {{0, 0, 2, 1}});
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 6 && made.blocks.size() < 22; x += 2) {
      if (y == 0 && x == 0) continue;
      made.blocks.push_back(Block{x, y, 2, 1});
    }
  }
  return made;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, CompactFit,
    ::testing::Values(FitCase{"SixBySix", testing::level(6, 6, {{0, 2, 2, 1}, {3, 0, 1, 3}}), true},
                      FitCase{"SixtyFourCells", testing::level(8, 8, {{0, 2, 2, 1}, {7, 5, 1, 3}}), true},
                      FitCase{"SixtyFiveCells", testing::level(13, 5, {{0, 2, 2, 1}}), false},
                      FitCase{"KeyOverSixtyThreeBits", twentyTwoOnEightByEight(), false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CompactSearch, HardestShippedLevelGivesTheGeneralFormsSolution) {
  std::ifstream file(std::string(SLIDORA_SOURCE_DIR) + "/resources/slidora/4.txt");
  std::string line;
  std::string last;
  while (std::getline(file, line)) {
    if (!line.empty()) last = line;
  }
  std::string error;
  const std::optional<Level> level = readLevel(last, &error);
  ASSERT_TRUE(level.has_value());
  const Board board(*level);
  const SolveResult compact = detail::solveIn(SearchForm::Compact, board);
  EXPECT_EQ(compact.moves, 51);
  expectSameSolve(compact, detail::solveIn(SearchForm::General, board), "hardest level");
  expectSameFarthest(detail::findFarthestStateIn(SearchForm::Compact, board),
                     detail::findFarthestStateIn(SearchForm::General, board), "hardest level");
}

// Scratch memory passes from search to search: an exploration of another
// board between two solves must leave nothing behind that changes them.
TEST(CompactSearch, SearchesDoNotInheritEachOthersPositions) {
  const Level small = testing::level(6, 6, {{0, 3, 2, 1}, {4, 3, 1, 3}, {3, 0, 2, 1}});
  const Level open = testing::level(8, 8, {{0, 3, 2, 1}, {5, 2, 1, 3}, {2, 0, 1, 2}});
  const SolveResult first = solve(small);
  const FarthestState explored = findFarthestState(Board(open));
  EXPECT_TRUE(explored.complete);
  const SolveResult again = solve(small);
  expectSameSolve(again, first, "small level after an exploration");
  EXPECT_EQ(again.moves, 3);
  expectSameFarthest(findFarthestState(Board(open)), explored, "exploration repeated");
}

}  // namespace
}  // namespace puzzle
