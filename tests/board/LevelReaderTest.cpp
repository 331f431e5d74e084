/*
 * Checks how a level record in JSON text becomes a playable board. Each record goes through
 * LevelReader::getPuzzle, which splits its result: the pieces come back in a LevelEntity, while
 * board size and exit are left in GameData, so the tests look in both places. A block's type is
 * not stored with it but worked out by BlockTypes from its size and its place in the list. Faulty
 * records must give a log line and a board that can still be built, which is tried out on the
 * SlidoraData grid.
 */
#include "board/BlockTypes.h"
#include "board/LevelReader.h"
#include "board/LevelRecord.h"
#include "board/SlidoraData.h"

#include "../state/StateFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Reader : public state_test::StateFixture {
 protected:
  // The parsed record is kept in a member, not a local, because getPuzzle can replace the record
  // it is handed; in test play the tests look at levelData afterwards to see this.
  LevelEntity read(const std::string& text) {
    levelData = platform::Json::parse(text, "test record");
    return LevelReader::getPuzzle(levelData);
  }
  // Uses the position in the list as well as the size, since a 2 x 1 piece is type 1 at index 0
  // and type 2 at any later index.
  static std::vector<int> typesOf(const LevelEntity& level) {
    std::vector<int> types;
    for (size_t i = 0; i < level.pieces.size(); ++i)
      types.push_back(BlockTypes::typeOf(level.pieces[i]._w, level.pieces[i]._h, i));
    return types;
  }
  GameData& game() { return GameData::getInstance(); }

  platform::Json levelData;
};

// The index matters only for 2 x 1 blocks: a 1 x 2 block is type 3 at index 0 and at index 3.
// Sizes without a type of their own, zero and negative ones included, fall back to type 2, and
// standing first does not make them red.
TEST(BlockTypeRule, TypeFollowsSizeAndOnlyIndexZeroIsRed) {
  struct Case {
    int w, h;
    size_t index;
    int type;
  };
  const std::vector<Case> cases = {
      {2, 1, 0, 1}, {2, 1, 1, 2}, {2, 1, 7, 2}, {1, 2, 0, 3}, {1, 2, 3, 3}, {3, 1, 0, 4},  {3, 1, 2, 4},
      {1, 3, 0, 5}, {1, 3, 1, 5}, {2, 2, 0, 2}, {0, 0, 0, 2}, {1, 1, 0, 2}, {-2, 1, 0, 2}, {4, 1, 0, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BlockTypes::typeOf(c.w, c.h, c.index), c.type) << c.w << "x" << c.h << " at " << c.index;
}

// Types count from 1 but the table from 0, hence type - 1.
TEST(BlockTypeRule, GridWidthIsTheWidthOfEachTypesFootprint) {
  for (int type = 1; type <= BlockTypes::count; ++type)
    EXPECT_EQ(BlockTypes::myGridWidth[type - 1], BlockTypes::sizeOf(type).w) << type;
  // The numbers are also written out, because the loop alone would still pass if both sources held
  // the same wrong width.
  EXPECT_EQ(BlockTypes::myGridWidth, (std::array<int32_t, 5>{2, 2, 1, 3, 1}));
}

TEST_F(Reader, ReadsSizeExitAndBlocksInOrder) {
  const LevelEntity level =
      read(R"({"b":[{"x":1,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})");
  EXPECT_EQ(game().blockSizex, 6);
  EXPECT_EQ(game().blockSizey, 6);
  EXPECT_EQ(game().exitPos, (platform::Vec3{6, 3, 0}));
  ASSERT_EQ(level.pieces.size(), 2u);
  const Piece& second = level.pieces[1];
  EXPECT_EQ((std::vector<int>{second._x, second._y, second._w, second._h}), (std::vector<int>{3, 2, 1, 3}));
  // The record's values land in the underscored members; x, y and pType stay 0 after reading, so
  // code that needs a type must derive it.
  EXPECT_EQ((std::vector<int>{second.x, second.y, second.pType}), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(typesOf(level), (std::vector<int>{1, 5}));
  // This record stores no minimum, and that reads as 0.
  EXPECT_EQ(level.minMoves, 0);
}

// Both orders give the same list of types, so only the position of piece 0 shows which block
// became red.
TEST_F(Reader, OrderOfBlocksDecidesWhichIsRed) {
  const LevelEntity first = read(R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":4,"w":2,"h":1}]})");
  const LevelEntity swapped = read(R"({"w":6,"h":6,"b":[{"x":3,"y":4,"w":2,"h":1},{"x":0,"y":2,"w":2,"h":1}]})");
  EXPECT_EQ(typesOf(first), (std::vector<int>{1, 2}));
  EXPECT_EQ(typesOf(swapped), (std::vector<int>{1, 2}));
  EXPECT_EQ(first.pieces[0]._y, 2);    // the red block stands in row 2
  EXPECT_EQ(swapped.pieces[0]._y, 4);  // now the block in row 4 is red
}

TEST_F(Reader, FirstBlockThatIsNotTwoByOneLeavesNoRedBlock) {
  // The log count is taken before reading, so that loggedSince sees only the lines this record
  // causes.
  const size_t from = platform::log::recordedCount();
  // The 2 x 1 block at index 1 is not promoted to red when index 0 holds another shape: the types
  // are 5 and 2, with no 1 among them.
  const LevelEntity level = read(R"({"w":6,"h":6,"b":[{"x":0,"y":0,"w":1,"h":3},{"x":2,"y":2,"w":2,"h":1}]})");
  EXPECT_EQ(typesOf(level), (std::vector<int>{5, 2}));
  EXPECT_TRUE(loggedSince(from, "no red block"));
}

TEST_F(Reader, OtherSizesAreTakenAsTypeTwo) {
  const size_t from = platform::log::recordedCount();
  const LevelEntity level =
      read(R"({"w":6,"h":6,"b":[{"x":0,"y":0,"w":2,"h":1},{"x":2,"y":2,"w":2,"h":2},{"x":2,"y":3,"w":2,"h":1}]})");
  // The 2 x 2 block covers only its 2 x 1 footprint, so the block above it fits.
  EXPECT_EQ(typesOf(level), (std::vector<int>{1, 2, 2}));
  EXPECT_TRUE(loggedSince(from, "taken as type 2"));
}

// Blocks and exit may both be absent without costing the board its size.
TEST_F(Reader, RecordWithoutBlocksOrExit) {
  const LevelEntity level = read(R"({"w":5,"h":4})");
  EXPECT_TRUE(level.pieces.empty());
  EXPECT_EQ(game().blockSizex, 5);
  EXPECT_EQ(game().blockSizey, 4);
  EXPECT_EQ(game().exitPos, (platform::Vec3{0, 0, 0}));
}

// With isTesting set, testData wins over the record passed in. The two differ in width, height,
// exit and number of blocks, so each check tells which one was read.
TEST_F(Reader, TestPlayReadsTheRecordUnderTest) {
  game().isTesting = true;
  game().testData = platform::Json::parse(R"({"w":4,"h":5,"b":[{"x":1,"y":1,"w":2,"h":1}],"e":{"x":4,"y":1}})");
  const LevelEntity level = read(R"({"w":6,"h":6,"b":[],"e":{"x":6,"y":3}})");
  EXPECT_EQ(game().blockSizex, 4);
  EXPECT_EQ(game().blockSizey, 5);
  EXPECT_EQ(game().exitPos, (platform::Vec3{4, 1, 0}));
  EXPECT_EQ(level.pieces.size(), 1u);
  EXPECT_EQ(levelData, game().testData);  // the board script's own record is replaced
}

// Sends a level through the writer and back through the reader. The four blocks have four
// different shapes and share no cell, so a swapped width and height, a changed order or a dropped
// block would show.
TEST_F(Reader, WrittenLevelReadsBackTheSame) {
  BlockLevel written;
  const std::vector<std::vector<int>> blocks = {{1, 3, 2, 1}, {3, 2, 1, 3}, {0, 0, 3, 1}, {5, 0, 1, 2}};
  for (const auto& b : blocks) {
    BlockNode node;
    node.x = b[0];
    node.y = b[1];
    node.w = b[2];
    node.h = b[3];
    written.b.push(node.SaveToJSON());
  }
  ExitArea exit;
  exit.x = 6;
  exit.y = 3;
  written.e = exit.SaveToJSON();
  written.w = 6;
  written.h = 6;

  const LevelEntity level = read(written.SaveToJSON().dump());
  EXPECT_EQ(game().blockSizex, 6);
  EXPECT_EQ(game().blockSizey, 6);
  EXPECT_EQ(game().exitPos, (platform::Vec3{6, 3, 0}));
  ASSERT_EQ(level.pieces.size(), blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Piece& p = level.pieces[i];
    EXPECT_EQ((std::vector<int>{p._x, p._y, p._w, p._h}), blocks[i]) << i;
  }
}

// ---- Bad input: hand-edited records ----

struct BadRecord {
  // One faulty record and what must be left of it. A size of 0 x 0 means the whole record was
  // refused; otherwise the board keeps its size and the fault costs at most some blocks or the
  // exit's place.
  const char* name;
  const char* text;
  int w, h;            // board size the reader settles on
  size_t pieces;       // blocks kept
  const char* logged;  // a fragment of the log line it must give
};

TEST_F(Reader, FaultyRecordsGiveALogLineAndASafeBoard) {
  // Reading stops at a block that does not fit, and later blocks are lost even if they are sound.
  // In the case past the right edge, block 1 covers x 4 to 6 on a board ending at 5, so only block
  // 0 is kept although block 2 would fit. In the overlap case the red block holds (0, 2) and (1,
  // 2), and the vertical one at (1, 1) also needs (1, 2).
  const std::vector<BadRecord> cases = {
      {"not JSON", R"({"w":6,"h":6,"b":[)", 0, 0, 0, "not a JSON object"},
      {"empty line", "", 0, 0, 0, "not a JSON object"},
      {"an array", R"([{"w":6}])", 0, 0, 0, "not a JSON object"},
      {"a number", "42", 0, 0, 0, "not a JSON object"},
      {"size zero", R"({"w":0,"h":6,"b":[{"x":0,"y":0,"w":2,"h":1}]})", 0, 0, 0, "outside 1 to 20"},
      {"size missing", R"({"b":[{"x":0,"y":0,"w":2,"h":1}]})", 0, 0, 0, "outside 1 to 20"},
      {"negative size", R"({"w":-6,"h":6})", 0, 0, 0, "outside 1 to 20"},
      {"huge size", R"({"w":6,"h":100000})", 0, 0, 0, "outside 1 to 20"},
      {"size beyond 32 bits", R"({"w":1e12,"h":6})", 0, 0, 0, "outside 1 to 20"},
      {"size as text", R"({"w":"6","h":6})", 0, 0, 0, "\"w\" is not a number"},
      {"fractional size", R"({"w":6.7,"h":6,"b":[{"x":4,"y":0,"w":2,"h":1}]})", 6, 6, 1, "not a 32-bit whole number"},
      {"block past the right edge",
       R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":4,"y":0,"w":3,"h":1},{"x":0,"y":5,"w":2,"h":1}]})", 6, 6, 1,
       "block 1 (type 4 at 4, 0) reaches beyond the board"},
      {"block past the top", R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":5,"y":4,"w":1,"h":3}]})", 6, 6, 1,
       "reaches beyond the board"},
      {"negative position", R"({"w":6,"h":6,"b":[{"x":-1,"y":2,"w":2,"h":1}]})", 6, 6, 0, "reaches beyond the board"},
      {"position beyond 32 bits", R"({"w":6,"h":6,"b":[{"x":0,"y":0,"w":2,"h":1},{"x":3e10,"y":0,"w":2,"h":1}]})", 6, 6,
       1, "reaches beyond the board"},
      {"overlapping blocks",
       R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":1,"y":1,"w":1,"h":2},{"x":4,"y":4,"w":2,"h":1}]})", 6, 6, 1,
       "block 1 (type 3 at 1, 1) overlaps block 0 at cell (1, 2)"},
      {"the same block twice", R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":0,"y":2,"w":2,"h":1}]})", 6, 6, 1,
       "overlaps block 0"},
      {"blocks not an array", R"({"w":6,"h":6,"b":{"x":0}})", 6, 6, 0, "\"b\" is not an array"},
      {"block not an object", R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},7]})", 6, 6, 1,
       "block 1: not a JSON object"},
      {"block member as text", R"({"w":6,"h":6,"b":[{"x":"3","y":2,"w":2,"h":1}]})", 6, 6, 1,
       "block 0: \"x\" is not a number"},
      {"exit not an object", R"({"w":6,"h":6,"e":[6,3]})", 6, 6, 0, "\"e\" is not an object"},
      {"exit far away", R"({"w":6,"h":6,"e":{"x":1e300,"y":3}})", 6, 6, 0, "far off the board"},
      {"exit as text", R"({"w":6,"h":6,"e":{"x":"6","y":3}})", 6, 6, 0, "exit \"x\" is not a number"},
  };
  for (const BadRecord& c : cases) {
    SCOPED_TRACE(c.name);
    game().blockSizex = 9;  // leftovers of an earlier board must not survive
    game().blockSizey = 9;
    const size_t from = platform::log::recordedCount();
    const LevelEntity level = read(c.text);
    EXPECT_TRUE(loggedSince(from, c.logged));
    EXPECT_EQ(game().blockSizex, c.w);
    EXPECT_EQ(game().blockSizey, c.h);
    EXPECT_EQ(level.pieces.size(), c.pieces);

    // Whatever was kept builds without a single cell off the board.
    SlidoraData& grid = SlidoraData::getInstance();
    // This has to follow the read, because the grid takes its size from what the reader left in
    // GameData.
    grid.resetBlocks();
    for (size_t i = 0; i < level.pieces.size(); ++i) {
      const Piece& p = level.pieces[i];
      // The result is false as soon as one cell of the footprint is off the board, so it checks
      // the whole piece and not just its corner.
      EXPECT_TRUE(grid.setBlockState(BlockTypes::typeOf(p._w, p._h, i), p._x, p._y, 1)) << i;
    }
  }
}

// A far exit is pulled in on each axis separately and keeps its direction: 1e300 becomes 40 and
// -5000 becomes -40.
TEST_F(Reader, ExitFarAwayIsClampedNearTheBoard) {
  read(R"({"w":6,"h":6,"e":{"x":1e300,"y":-5000}})");
  EXPECT_EQ(game().exitPos, (platform::Vec3{40, -40, 0}));
}

TEST_F(Reader, ThousandsOfBlocksStopAtTheFirstOverlap) {
  std::string text = R"({"w":6,"h":6,"b":[)";
  // The comma goes before every block but the first, which keeps the text valid JSON; the fault
  // under test is the overlap, not the syntax.
  for (int i = 0; i < 5000; ++i) text += std::string(i ? "," : "") + R"({"x":0,"y":0,"w":2,"h":1})";
  text += "]}";
  const LevelEntity level = read(text);
  // The second block covers the same cells as the first, so reading ends there with one piece.
  EXPECT_EQ(level.pieces.size(), 1u);
}

// The record passed in is sound, yet it is no fallback: with isTesting set and no testData, the
// result is an empty board of width 0.
TEST_F(Reader, TestPlayWithoutARecordUnderTestGivesAnEmptyBoard) {
  game().isTesting = true;
  const size_t from = platform::log::recordedCount();
  const LevelEntity level = read(R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1}]})");
  EXPECT_TRUE(level.pieces.empty());
  EXPECT_EQ(game().blockSizex, 0);
  EXPECT_TRUE(loggedSince(from, "not a JSON object"));
}

}  // namespace
