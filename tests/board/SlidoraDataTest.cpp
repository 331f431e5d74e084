/*
 * Checks the occupancy grid that decides how far a block can slide. Cells are addressed as
 * blockState[x][y], and setBlockState writes a value over a block's footprint, while getleft and
 * getright give the range its start cell can move in. The grid is one shared object whose size
 * comes from GameData, so the size must be set before resetBlocks and blocks marked after it.
 * Coordinates or sizes off the board must give a refusal or 0, never an access outside the grid.
 */
#include "board/SlidoraData.h"

#include "../state/StateFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// A setBlockState call held as data; state defaults to 1, the value that blocks a slide.
struct Mark {
  int type;
  int x;
  int y;
  int state = 1;
};

class Grid : public state_test::StateFixture {
 protected:
  // Returns the shared instance, so a second call lays out the same grid again and an earlier
  // reference sees the new board.
  SlidoraData& board(int w, int h, const std::vector<Mark>& marks = {}) {
    GameData::getInstance().blockSizex = w;
    GameData::getInstance().blockSizey = h;
    SlidoraData& grid = SlidoraData::getInstance();
    grid.resetBlocks();
    for (const Mark& m : marks) grid.setBlockState(m.type, m.x, m.y, m.state);
    return grid;
  }
};

// The limits left and right are the lowest and highest start cell along the block's own axis: x
// for horizontal types, y for vertical ones.
struct LimitCase {
  const char* name;
  int w, h;
  std::vector<Mark> marks;
  int type, tx, ty;
  int left, right;
};

TEST_F(Grid, LimitsStopAtBlocksAndEdges) {
  // The highest start is the free end minus the block's length: 6 - 2 = 4 for the red block alone,
  // and 4 - 2 = 2 with a blocker at x 4. The red block's own marked cells do not stop it in the
  // first case. A vertical two in column 2 with rows 0 and 5 taken gets 1 to 3. Only the value 1
  // blocks, and a start beyond the bound gives 0 for both limits.
  const std::vector<LimitCase> cases = {
      {"red block alone", 6, 6, {{1, 1, 2}}, 1, 1, 2, 0, 4},
      {"vertical block ahead", 6, 6, {{3, 4, 1}}, 1, 1, 2, 0, 2},
      {"block behind", 6, 6, {{2, 0, 2}}, 1, 2, 2, 2, 4},
      {"vertical three on square board", 6, 6, {}, 5, 3, 0, 0, 3},
      {"vertical three on tall board", 6, 8, {}, 5, 3, 0, 0, 5},
      {"horizontal three at its bound", 6, 6, {}, 4, 3, 0, 0, 3},
      {"start beyond the right bound", 6, 6, {}, 1, 5, 0, 0, 0},
      {"negative start", 6, 6, {}, 1, -1, 0, 0, 4},
      {"value 2 does not block", 6, 6, {{9, 0, 2, 2}, {9, 5, 2, 2}}, 1, 2, 2, 0, 4},
      {"value -1 does not block", 6, 6, {{9, 4, 2, -1}}, 1, 2, 2, 0, 4},
      {"vertical two between blocks", 6, 6, {{2, 2, 0}, {4, 1, 5}}, 3, 2, 2, 1, 3},
      {"unknown type has no limits", 6, 6, {}, 7, 2, 2, 0, 0},
      {"type 0 has no limits", 6, 6, {}, 0, 2, 2, 0, 0},
      {"neighbour in another row is ignored", 6, 6, {{4, 0, 3}}, 1, 2, 2, 0, 4},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    SlidoraData& grid = board(c.w, c.h, c.marks);
    EXPECT_EQ(grid.getleft(c.type, c.tx, c.ty), c.left);
    EXPECT_EQ(grid.getright(c.type, c.tx, c.ty), c.right);
  }
}

TEST_F(Grid, SetBlockStateMarksAndFreesTheFootprint) {
  SlidoraData& grid = board(6, 6);
  EXPECT_TRUE(grid.setBlockState(4, 1, 0, 1));
  // The whole row is read, so a mark too many on either side of x 1 to 3 would show.
  for (int x = 0; x < 6; ++x) EXPECT_EQ(grid.blockState[x][0], x >= 1 && x <= 3 ? 1 : 0) << x;
  EXPECT_TRUE(grid.setBlockState(4, 1, 0, 0));
  for (int x = 0; x < 6; ++x) EXPECT_EQ(grid.blockState[x][0], 0) << x;

  EXPECT_TRUE(grid.setBlockState(5, 2, 3, 1));
  EXPECT_EQ(grid.blockState[2][3] + grid.blockState[2][4] + grid.blockState[2][5], 3);
  EXPECT_TRUE(grid.setBlockState(8, 5, 5, 1));  // an unknown code covers its own cell only
  EXPECT_EQ(grid.blockState[5][5], 1);
  EXPECT_EQ(grid.blockState[4][5], 0);
}

TEST_F(Grid, ResetBlocksSizesFromGameDataAndClears) {
  SlidoraData& grid = board(6, 6, {{1, 0, 0}, {5, 5, 3}});
  GameData::getInstance().blockSizex = 4;
  GameData::getInstance().blockSizey = 7;
  // Rebuilds the grid at the new 4 x 7 size and drops the old marks; the outer vector holds the
  // columns, so its length is the width.
  grid.resetBlocks();
  ASSERT_EQ(grid.blockState.size(), 4u);
  for (const auto& column : grid.blockState) {
    ASSERT_EQ(column.size(), 7u);
    for (int v : column) EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(grid.width(), 4);
  EXPECT_EQ(grid.height(), 7);
}

TEST_F(Grid, GetInstanceIsOneObjectUntilDestroyed) {
  SlidoraData& first = SlidoraData::getInstance();
  // A value that a new object would not have: reading 0 later proves that nothing was carried over
  // from the destroyed one.
  first.frameW = 600;
  EXPECT_EQ(&SlidoraData::getInstance(), &first);
  first.destroy();
  SlidoraData& fresh = SlidoraData::getInstance();
  EXPECT_FALSE(fresh.destroyed());
  EXPECT_EQ(fresh.frameW, 0);
  EXPECT_TRUE(fresh.blockState.empty());
}

// ---- Bad input: nothing off the board is ever read or written ----

TEST_F(Grid, CellsOffTheBoardAreNotWrittenAndAreLogged) {
  struct Case {
    const char* name;
    Mark block;
    std::vector<std::pair<int, int>> written;  // cells on the board that get the value
  };
  // A block partly off the board is still marked where it is on it, although the call returns
  // false. Type 4 at x 4 needs 4, 5 and 6, so 4 and 5 are written. With the largest coordinates,
  // adding the footprint to the start would overflow an int.
  const std::vector<Case> cases = {
      {"three long past the right edge", {4, 4, 0}, {{4, 0}, {5, 0}}},
      {"vertical past the top", {5, 1, 4}, {{1, 4}, {1, 5}}},
      {"negative row", {3, 0, -1}, {{0, 0}}},
      {"wholly off to the left", {1, -5, 2}, {}},
      {"largest coordinates", {4, INT_MAX, INT_MAX}, {}},
      {"smallest coordinates", {5, INT_MIN, INT_MIN}, {}},
      {"unknown type off the board", {9, 6, 6}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlidoraData& grid = board(6, 6);
    const size_t from = platform::log::recordedCount();
    EXPECT_FALSE(grid.setBlockState(c.block.type, c.block.x, c.block.y, 1));
    EXPECT_TRUE(loggedSince(from, "off the 6 x 6 board"));
    int marked = 0;
    for (const auto& column : grid.blockState) {
      EXPECT_EQ(column.size(), 6u);
      for (int v : column) marked += v;
    }
    EXPECT_EQ(grid.blockState.size(), 6u);
    // Each written cell holds 1, so the sum equals their number only if no other cell was touched.
    EXPECT_EQ(marked, int(c.written.size()));
    for (const auto& [x, y] : c.written) EXPECT_EQ(grid.blockState[x][y], 1) << x << "," << y;
  }
}

TEST_F(Grid, LimitQueriesOffTheBoardGiveZero) {
  struct Case {
    const char* name;
    int type, tx, ty;
  };
  const std::vector<Case> cases = {
      {"horizontal row above the board", 1, 2, 6},
      {"horizontal row below the board", 4, 1, -1},
      {"horizontal row far away", 2, 0, INT_MAX},
      {"vertical column right of the board", 3, 6, 2},
      {"vertical column left of the board", 5, INT_MIN, 0},
      {"start far right", 1, 100, 2},
      {"start far up", 5, 2, INT_MAX},
      {"start far left", 4, INT_MIN, 2},
      {"start far down", 3, 2, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The marks fill the low end of row 2 and column 2, the lines that the far negative starts lie
    // on. This matters because on an empty row a start at -1 still gets a right limit of 4.
    SlidoraData& grid = board(6, 6, {{1, 0, 2}, {3, 2, 0}});
    const size_t from = platform::log::recordedCount();
    EXPECT_EQ(grid.getleft(c.type, c.tx, c.ty), 0);
    EXPECT_EQ(grid.getright(c.type, c.tx, c.ty), 0);
    // Each of the two queries may log at most once, however far away the start is.
    EXPECT_LE(countLoggedSince(from, "off the 6 x 6 board"), 2u);
  }
  // The cross-axis cases are the ones a scan would read off the board: both logged.
  SlidoraData& grid = board(6, 6);
  const size_t from = platform::log::recordedCount();
  grid.getleft(1, 2, 6);
  grid.getright(1, 2, 6);
  EXPECT_EQ(countLoggedSince(from, "off the 6 x 6 board"), 2u);
}

TEST_F(Grid, OversizedOrNegativeBoardGivesAnEmptyGrid) {
  // A side may be at most 20, so 21 is the first size refused.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{-1, 6}, {6, -3}, {21, 6}, {6, INT_MAX}, {INT_MIN, 0}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const size_t from = platform::log::recordedCount();
    SlidoraData& grid = board(w, h);
    EXPECT_TRUE(loggedSince(from, "the grid is empty"));
    EXPECT_TRUE(grid.blockState.empty());
    EXPECT_FALSE(grid.setBlockState(1, 0, 0, 1));
    EXPECT_EQ(grid.getleft(1, 0, 0), 0);
    EXPECT_EQ(grid.getright(1, 0, 0), 0);
    // Type 3 is vertical and so takes the other axis, which must cope with an empty grid as well.
    EXPECT_EQ(grid.getright(3, 0, 0), 0);
  }
}

// A size of 0 x 0 is what the level reader leaves after refusing a record, so here an empty grid
// is an expected state and not worth a log line.
TEST_F(Grid, ZeroSizedBoardIsAcceptedSilently) {
  const size_t from = platform::log::recordedCount();
  SlidoraData& grid = board(0, 0);
  EXPECT_FALSE(loggedSince(from, "the grid is empty"));
  EXPECT_TRUE(grid.blockState.empty());
}

// The highest start would be 1 - 2 = -1, but the answer is 0, so the limits alone cannot tell that
// the block does not fit; fits can. A vertical three on six rows fits from row 3, covering 3 to 5,
// but not from row 4.
TEST_F(Grid, BoardNarrowerThanTheBlockHasNoRoom) {
  SlidoraData& grid = board(1, 6);
  EXPECT_EQ(grid.getright(1, 0, 0), 0);
  EXPECT_EQ(grid.getleft(1, 0, 0), 0);
  EXPECT_FALSE(grid.fits(1, 0, 0));
  EXPECT_TRUE(grid.fits(5, 0, 3));
  EXPECT_FALSE(grid.fits(5, 0, 4));
}

}  // namespace
