/*
 * Builds boards from records under test or from pack lines, then checks the resulting scene
 * objects, the occupied cells in SlidoraData and the measurements in GameData. The board scene has
 * to be loaded first, because that sets the board pointer through which everything else is
 * started. build() supplies a record and runs the two frames it needs; tests that use a pack write
 * it, call init() themselves and run the frames by hand.
 */
#include "BoardFixture.h"

#include "platform/components/SpriteRenderer.h"

using namespace platform;
using board_test::BoardFixture;

namespace {

using BoardBuild = BoardFixture;

TEST_F(BoardBuild, PlacesEveryBlockOnItsCellsOfTheMeasuredFrame) {
  loadBoard();
  build(R"({"b":[{"x":1,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":3},{"x":0,"y":0,"w":3,"h":1},
              {"x":5,"y":0,"w":1,"h":2},{"x":4,"y":5,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
  // The 600 unit frame is centred on the origin and holds 6 cells a side: 600 / 6 = 100 per tile,
  // starting at -300 on both axes.
  const GameData& game = GameData::getInstance();
  EXPECT_FLOAT_EQ(game.tileWidth, 100);
  EXPECT_FLOAT_EQ(game.startPos.x, -300);
  EXPECT_FLOAT_EQ(game.startPos.y, -300);
  EXPECT_FLOAT_EQ(SlidoraData::getInstance().frameW, 600);

  struct Expected {
    int32_t x, y;
    const char* name;
    float width;
  };
  // Names follow shape here: 1x2 is "3", 3x1 is "4" and 1x3 is "5". Of the two 2x1 blocks, the
  // first in the record is "1" and the later one "2".
  for (const Expected& e : {Expected{1, 3, "1", 200}, Expected{3, 2, "5", 100}, Expected{0, 0, "4", 300},
                            Expected{5, 0, "3", 100}, Expected{4, 5, "2", 200}}) {
    GameObject* block = blockAt(e.x, e.y);
    ASSERT_NE(block, nullptr) << e.name;
    EXPECT_EQ(block->name(), e.name);
    EXPECT_NEAR(block->getComponent<SpriteRenderer>()->boundsSize().x, e.width, 1e-3) << e.name;
    EXPECT_NEAR(block->position().x, -300 + 100 * e.x, 1e-3);
  }
  // The 1x3 block starts at row 2, so (3, 4) is its last cell, while (2, 2) beside it must stay
  // free.
  EXPECT_EQ(SlidoraData::getInstance().cell(3, 4), 1);
  EXPECT_EQ(SlidoraData::getInstance().cell(2, 2), 0);
  GameObject* exit = engine.find("gridContainer/exitarea");
  ASSERT_NE(exit, nullptr);
  // Column 6 lies just past the last column, at -300 + 6 * 100 = 300; row 3 gives -300 + 3 * 100 =
  // 0.
  EXPECT_NEAR(exit->position().x, 300, 1e-3);
  EXPECT_NEAR(exit->position().y, 0, 1e-3);
  EXPECT_NEAR(exit->getComponent<SpriteRenderer>()->boundsSize().x, 100, 1e-3);
}

// With no "b" in the record the exit keeps a scale of 1 and is the container's only child.
TEST_F(BoardBuild, LevelWithoutBlocksPlacesTheExitUnscaled) {
  loadBoard();
  build(R"({"e":{"x":6,"y":3},"w":6,"h":6})");
  GameObject* exit = engine.find("gridContainer/exitarea");
  ASSERT_NE(exit, nullptr);
  EXPECT_FLOAT_EQ(exit->localScale().x, 1);
  EXPECT_EQ(engine.find("gridContainer")->childCount(), 1u);
}

TEST_F(BoardBuild, WithoutChessboardTheRoundsquareSpriteIsMeasured) {
  // The cell image is 128 pixels wide, so 0.32 pixels per unit makes it 128 / 0.32 = 400 units, or
  // 100 for each of 4 columns.
  loadBoard(R"({"name":"Roundsquare","components":[{"type":"SpriteRenderer","sprite":"slidora/sprite/cell",
                "pixelsPerUnit":0.32}]})");
  build(R"({"b":[{"x":0,"y":0,"w":2,"h":1}],"e":{"x":4,"y":0},"w":4,"h":4})");
  EXPECT_FLOAT_EQ(SlidoraData::getInstance().frameW, 400);
  EXPECT_EQ(board->blockframe->name(), "Roundsquare");
  EXPECT_FLOAT_EQ(GameData::getInstance().tileWidth, 100);
}

TEST_F(BoardBuild, ClearRemovesTheBoardAndRestartBuildsExactlyOne) {
  loadBoard();
  const char* record = R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";
  build(record);
  board->clear(false);
  // No frame runs in between: the old container must be out of reach of lookups as soon as clear()
  // returns.
  EXPECT_EQ(engine.find("gridContainer"), nullptr);
  // Passing true also rebuilds, from the record build() left in GameData; the new board appears
  // once a frame has run.
  board->clear(true);
  engine.runFrame();
  EXPECT_EQ(engine.findAll("gridContainer").size(), 1u);
  EXPECT_NE(blockAt(0, 3), nullptr);
}

// The pack and the record put their block on different cells, so the occupied cell tells which
// source was used.
TEST_F(BoardBuild, RecordUnderTestWinsOverThePackLine) {
  writePack(0, R"({"b":[{"x":4,"y":0,"w":2,"h":1}],"e":{"x":6,"y":0},"w":6,"h":6})"
               "\n");
  loadBoard();
  build(R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
  EXPECT_NE(blockAt(0, 3), nullptr);
  EXPECT_EQ(blockAt(4, 0), nullptr);
}

TEST_F(BoardBuild, PackLineIsBuiltWhenNotTesting) {
  writePack(0,
            "{}\n"
            R"({"b":[{"x":4,"y":0,"w":2,"h":1}],"e":{"x":6,"y":0},"w":6,"h":6})"
            "\n");
  loadBoard();
  // Levels count from zero, so 1 picks the second line; the first is an empty object that would
  // give no block at (4, 0).
  GameData::getInstance().cLevel = 1;
  board->init();
  frames(2);
  EXPECT_NE(blockAt(4, 0), nullptr);
}

TEST_F(BoardBuild, BadInputStopsTheBuildWithALogLine) {
  struct Case {
    const char* what;
    const char* record;
    int blocks;  // blocks built before the build stopped
  };
  // Blocks are placed in record order until one fails. In "block off the board" the second spans
  // columns 5 and 6 of a board ending at 5, so one block stands and the valid third is never
  // reached. In "overlap" both blocks claim (1, 0).
  const Case cases[] = {
      {"not JSON", "{b:", 0},
      {"zero size", R"({"b":[{"x":0,"y":0,"w":2,"h":1}],"w":0,"h":0})", 0},
      {"huge size", R"({"b":[{"x":0,"y":0,"w":2,"h":1}],"w":100000,"h":6})", 0},
      {"block off the board", R"({"b":[{"x":0,"y":0,"w":2,"h":1},{"x":5,"y":0,"w":2,"h":1},
                                       {"x":0,"y":2,"w":1,"h":2}],"w":6,"h":6})",
       1},
      {"overlap", R"({"b":[{"x":0,"y":0,"w":2,"h":1},{"x":1,"y":0,"w":1,"h":2}],"w":6,"h":6})", 1},
  };
  loadBoard();
  for (const Case& c : cases) {
    // Removes the previous case's board, so the count below covers this record's blocks only.
    board->clear(false);
    const size_t mark = log::recordedCount();
    build(c.record);
    GameObject* container = engine.find("gridContainer");
    ASSERT_NE(container, nullptr) << c.what;
    EXPECT_EQ(int(container->getComponentsInChildren<BlockOnMouseDrag>().size()), c.blocks) << c.what;
    EXPECT_GT(log::recordedCount(), mark) << c.what;
  }
}

// The container is still created, but stays empty because level 7 has no line in a one-record
// pack.
TEST_F(BoardBuild, LevelBeyondThePackStopsBeforeAnyBlock) {
  writePack(0, R"({"b":[{"x":4,"y":0,"w":2,"h":1}],"e":{"x":6,"y":0},"w":6,"h":6})"
               "\n");
  loadBoard();
  GameData::getInstance().cLevel = 7;
  const size_t mark = log::recordedCount();
  board->init();
  frames(2);
  EXPECT_EQ(engine.find("gridContainer")->childCount(), 0u);
  EXPECT_GT(log::recordedCount(), mark);
}

}  // namespace
