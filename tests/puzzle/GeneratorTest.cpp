/*
 * Checks the level generator and the searches that judge its levels. Generated levels go through
 * the separate validation, solver, needless-block and identity functions, so what the generator
 * says of a level is measured again from outside. The farthest-state and needless-block tests
 * mostly use layouts small enough to count by hand. The random sources have fixed seeds, so a
 * failure repeats.
 */
#include "LevelBuilding.h"
#include "puzzle/FarthestState.h"
#include "puzzle/Generator.h"
#include "puzzle/LevelValidation.h"
#include "puzzle/NeedlessBlocks.h"
#include "puzzle/PuzzleIdentity.h"
#include "puzzle/SearchForm.h"
#include "puzzle/Solver.h"

#include <gtest/gtest.h>

#include <set>

namespace puzzle {
namespace {

using testing::level;

// Few blocks, few climb steps and a band of 4 to 9 moves keep a run short; the tests below repeat
// 4 and 9 as literals, so change them together.
GeneratorOptions smallRun(uint64_t seed) {
  GeneratorOptions options;
  options.seed = seed;
  options.minMoves = 4;
  options.maxMoves = 9;
  options.minBlocks = 3;
  options.maxBlocks = 8;
  options.climbSteps = 8;
  return options;
}

TEST(Generator, SameSeedSameLevelsWithAnyThreadCount) {
  const auto one = generateLevels(smallRun(7), 6, 2000, 1);
  const auto many = generateLevels(smallRun(7), 6, 2000, 4);
  ASSERT_EQ(one.size(), 6u);
  ASSERT_EQ(many.size(), one.size());
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].level, many[i].level) << "level " << i;
    EXPECT_EQ(one[i].moves, many[i].moves);
  }
  // Another seed must give another first level, or the equality above would also hold for a
  // generator that ignores its seed.
  const auto other = generateLevels(smallRun(8), 6, 2000, 1);
  EXPECT_NE(other[0].level, one[0].level);
}

TEST(Generator, LevelsAreSoundDistinctAndNeedEveryBlock) {
  const auto levels = generateLevels(smallRun(11), 8, 4000, 0);
  ASSERT_EQ(levels.size(), 8u);
  std::set<std::string> seen;
  int previous = 0;
  for (const GeneratedLevel& generated : levels) {
    EXPECT_FALSE(findLevelProblem(generated.level).has_value());
    EXPECT_EQ(generated.level.exitX, 6);
    EXPECT_EQ(generated.level.exitY, 3);
    const SolveResult solved = solve(generated.level);
    EXPECT_EQ(solved.moves, generated.moves);
    EXPECT_GE(generated.moves, 4);
    EXPECT_LE(generated.moves, 9);
    EXPECT_GE(generated.moves, previous) << "ordered by moves";
    previous = generated.moves;
    EXPECT_EQ(findNeedlessBlock(generated.level, generated.moves), -1);
    // The insertion reports false for an identity already in the set, so two levels that count as
    // the same puzzle fail here.
    EXPECT_TRUE(seen.insert(puzzleIdentity(generated.level)).second);
  }
}

TEST(Generator, GivesUpAfterItsAttempts) {
  GeneratorOptions impossible = smallRun(3);
  // With no climbing, 20 attempts are not expected to reach 90 moves; the run must then end with
  // an empty result.
  impossible.minMoves = 90;
  impossible.maxMoves = 99;
  impossible.climbSteps = 0;
  EXPECT_TRUE(generateLevels(impossible, 1, 20, 0).empty());
}

TEST(FarthestState, RedBlockAloneIsOneMoveFromTheExit) {
  const FarthestState farthest = findFarthestState(Board(level(6, 6, {{4, 3, 2, 1}})));
  EXPECT_TRUE(farthest.solvable);
  EXPECT_EQ(farthest.moves, 1);
  // A block of width 2 on a board of width 6 can stand at x 0 to 4, which makes five positions.
  EXPECT_EQ(farthest.reachable, 5u);
  EXPECT_EQ(farthest.goalPositions, 1u);
}

TEST(FarthestState, UnsolvableLayoutHasNoFarthestPosition) {
  // Both blocks lie in row 3 and slide only along it, so the red block can never pass the other
  // one.
  const FarthestState farthest = findFarthestState(Board(level(6, 6, {{0, 3, 2, 1}, {4, 3, 2, 1}})));
  EXPECT_FALSE(farthest.solvable);
  EXPECT_EQ(farthest.moves, -1);
}

TEST(FarthestState, AStoppedExplorationIsMeasuredOnlyWhenAsked) {
  // Five positions of the red block, all of them reached when the limit of
  // five stops the exploration; the goal is one move from each.
  const Board board(level(6, 6, {{0, 3, 2, 1}}));
  // Both search forms must treat the limit alike: 5 stops the search although there is no sixth
  // position, and 6 lets it finish.
  for (const detail::SearchForm form : {detail::SearchForm::Compact, detail::SearchForm::General}) {
    const FarthestState measured = detail::findFarthestStateIn(form, board, 5);
    EXPECT_FALSE(measured.complete);
    EXPECT_TRUE(measured.solvable);  // the goal was met before the stop
    const FarthestState unmeasured = detail::findFarthestStateIn(form, board, 5, false);
    EXPECT_FALSE(unmeasured.complete);
    EXPECT_FALSE(unmeasured.solvable);
    EXPECT_EQ(unmeasured.moves, -1);
    EXPECT_EQ(unmeasured.reachable, 5u);
    // A finished exploration is measured either way.
    const FarthestState finished = detail::findFarthestStateIn(form, board, 6, false);
    EXPECT_TRUE(finished.complete);
    EXPECT_EQ(finished.moves, 1);
  }
}

TEST(FarthestState, ThePositionFoundNeedsTheMovesGiven) {
  Random random(5);
  GeneratorOptions options = smallRun(5);
  for (int i = 0; i < 10; ++i) {
    const auto generated = generateCandidate(random, options);
    if (!generated) continue;
    const Board board(generated->level);
    const FarthestState farthest = findFarthestState(board);
    ASSERT_TRUE(farthest.solvable);
    // The generated start is itself one of the reachable positions, so the farthest one cannot
    // need fewer moves than it does.
    EXPECT_GE(farthest.moves, generated->moves);
    EXPECT_EQ(solve(board.levelAt(farthest.positions)).moves, farthest.moves);
  }
}

TEST(NeedlessBlocks, FindsTheBlockThatDoesNotMatter) {
  // The 1x3 block stands in the red row; the 2x1 at the bottom left is in nobody's way.
  const Level start = level(6, 6, {{0, 3, 2, 1}, {0, 0, 2, 1}, {3, 2, 1, 3}});
  // Without block 1 the level still takes 2 moves; without block 2 the red row is open and 1 move
  // is enough.
  EXPECT_EQ(findNeedlessBlock(start, 2), 1);
  const Level kept = withoutNeedlessBlocks(start, 2);
  EXPECT_EQ(kept, level(6, 6, {{0, 3, 2, 1}, {3, 2, 1, 3}}));
  EXPECT_EQ(findNeedlessBlock(kept, 2), -1);
}

}  // namespace
}  // namespace puzzle
