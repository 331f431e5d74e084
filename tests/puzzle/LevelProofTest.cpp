#include "LevelBuilding.h"
#include "puzzle/LevelProof.h"

#include <gtest/gtest.h>

#include <string>

namespace puzzle {
namespace {

using testing::level;

// Red block at the left of row 3, a 1x3 across the red row: 2 moves (the
// 1x3 up or down, the red block out).
Level twoMoves() { return level(6, 6, {{0, 3, 2, 1}, {3, 2, 1, 3}}); }

TEST(LevelProof, OnlyASoundLevelWithItsTrueMinimumInTheBandAndEveryBlockNeededPasses) {
  Level withNeedless = twoMoves();
  withNeedless.blocks.push_back({0, 0, 2, 1});  // in nobody's way
  Level overlapping = twoMoves();
  overlapping.blocks.push_back({3, 4, 2, 1});
  struct Case {
    const char* what;
    Level level;
    int stored;
    MoveBand band;
    const char* problem;  // empty: proven
  };
  const Case cases[] = {
      {"sound", twoMoves(), 2, {1, 10}, ""},
      {"stored too low", twoMoves(), 1, {1, 10}, "stored minimum 1 but the solver needs 2"},
      {"stored too high", twoMoves(), 3, {1, 10}, "stored minimum 3 but the solver needs 2"},
      {"outside the band", twoMoves(), 2, {10, 18}, "outside 10..18"},
      {"a needless block", withNeedless, 2, {1, 10}, "block 2 can go"},
      {"overlapping blocks", overlapping, 2, {1, 10}, "not a sound level"},
      {"no way out", level(6, 6, {{0, 3, 2, 1}, {4, 3, 2, 1}}), 2, {1, 10}, "no solution"},
  };
  for (const Case& c : cases) {
    LevelProof proof(c.level, c.stored, c.band);
    EXPECT_FALSE(proof.finished());
    int steps = 0;
    while (!proof.step()) ++steps;
    EXPECT_LE(steps, int(c.level.blocks.size())) << c.what;  // one search per step
    EXPECT_EQ(proof.proven(), std::string(c.problem).empty()) << c.what << ": " << proof.problem();
    EXPECT_NE(proof.problem().find(c.problem), std::string::npos) << c.what << ": " << proof.problem();
    EXPECT_EQ(proveLevel(c.level, c.stored, c.band), proof.problem()) << c.what;
  }
}

TEST(LevelProof, ASearchStoppedAtItsLimitProvesNothing) {
  // Two states are too few to find even the two-move solution.
  const std::string problem = proveLevel(twoMoves(), 2, {1, 10}, 2);
  EXPECT_FALSE(problem.empty());
}

}  // namespace
}  // namespace puzzle
