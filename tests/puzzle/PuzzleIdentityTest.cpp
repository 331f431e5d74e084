#include "LevelBuilding.h"
#include "puzzle/PuzzleIdentity.h"

#include <gtest/gtest.h>

namespace puzzle {
namespace {

using testing::level;

const Level kBase = level(6, 6, {{0, 3, 2, 1}, {3, 2, 1, 3}, {2, 0, 2, 1}, {4, 5, 2, 1}});

struct Variant {
  const char* name;
  Level other;
  bool same;
};

class Identity : public ::testing::TestWithParam<Variant> {};

TEST_P(Identity, SamePuzzleExactlyWhenReorderedOrMirrored) {
  const Variant& v = GetParam();
  EXPECT_EQ(puzzleIdentity(kBase) == puzzleIdentity(v.other), v.same);
}

INSTANTIATE_TEST_SUITE_P(
    Duplicates, Identity,
    ::testing::Values(
        Variant{"Itself", kBase, true},
        Variant{"OtherBlocksReordered", level(6, 6, {{0, 3, 2, 1}, {4, 5, 2, 1}, {3, 2, 1, 3}, {2, 0, 2, 1}}), true},
        // Top to bottom: a block at y of height h goes to 6 - y - h, the exit row with the red row.
        Variant{"MirroredTopToBottom", level(6, 6, {{0, 2, 2, 1}, {3, 1, 1, 3}, {2, 5, 2, 1}, {4, 0, 2, 1}}), true},
        Variant{"MirroredAndReordered", level(6, 6, {{0, 2, 2, 1}, {4, 0, 2, 1}, {2, 5, 2, 1}, {3, 1, 1, 3}}), true},
        // Which 2x1 block is red is part of the puzzle.
        Variant{"RedSwappedWithAnother2x1", level(6, 6, {{2, 0, 2, 1}, {3, 2, 1, 3}, {0, 3, 2, 1}, {4, 5, 2, 1}}),
                false},
        Variant{"BlockShifted", level(6, 6, {{0, 3, 2, 1}, {3, 1, 1, 3}, {2, 0, 2, 1}, {4, 5, 2, 1}}), false},
        Variant{"MirroredLeftToRight", level(6, 6, {{4, 3, 2, 1}, {2, 2, 1, 3}, {2, 0, 2, 1}, {0, 5, 2, 1}}), false},
        Variant{"BlockMissing", level(6, 6, {{0, 3, 2, 1}, {3, 2, 1, 3}, {2, 0, 2, 1}}), false},
        Variant{"OtherBoardSize", level(7, 6, {{0, 3, 2, 1}, {3, 2, 1, 3}, {2, 0, 2, 1}, {4, 5, 2, 1}}), false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace puzzle
