#include "BoardFixture.h"

#include "editor/TestGame.h"
#include "platform/components/SpriteRenderer.h"
#include "scene/MainScript.h"

using namespace platform;
using board_test::BoardFixture;

namespace {

// Red block at (1, 3); a vertical blocker at (4, 2)-(4, 3); a horizontal
// block at (0, 0) boxed in by blocks at (2, 0) and its left edge.
constexpr const char* kLevel = R"({"b":[{"x":1,"y":3,"w":2,"h":1},{"x":4,"y":2,"w":1,"h":2},
    {"x":0,"y":0,"w":2,"h":1},{"x":2,"y":0,"w":3,"h":1},{"x":0,"y":5,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";

class BlockDrag : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    log::clearRecorded();  // wins() counts this test's lines only
    loadBoard(kChessboard, R"(,{"name":"testCube","components":[{"type":"TestGame"},
        {"type":"SpriteRenderer","sprite":"slidora/sprite/cell"}]})");
    build(kLevel);
  }
  static int wins() {
    const auto lines = log::recorded();
    return int(std::count(lines.begin(), lines.end(), "test level solved"));
  }
};

TEST_F(BlockDrag, ReleaseSnapsToTheNearestCell) {
  struct Case {
    float cells;
    int32_t expected;
  };
  // The red block starts at column 1; the blocker at column 4 stops it at 2.
  for (const Case& c : {Case{0.4f, 1}, Case{0.6f, 2}, Case{-0.4f, 1}, Case{-0.6f, 0}, Case{3.0f, 2}}) {
    GameObject* red = blockAt(1, 3);
    ASSERT_NE(red, nullptr) << c.cells;
    drag(*red, c.cells * 100, 0);
    frames(15);
    int32_t x = 0, y = 0;
    BlockOnMouseDrag::cellOf(red->position(), x, y);
    EXPECT_EQ(x, c.expected) << c.cells;
    EXPECT_FLOAT_EQ(red->position().x, -300 + 100.0f * float(c.expected)) << c.cells;
    EXPECT_EQ(SlidoraData::getInstance().cell(c.expected, 3), 1);
    // Put it back for the next case.
    drag(*red, float(1 - c.expected) * 100, 0);
    frames(15);
  }
}

TEST_F(BlockDrag, ABoxedInBlockCannotMove) {
  GameObject* boxed = blockAt(0, 0);
  ASSERT_NE(boxed, nullptr);
  drag(*boxed, 250, 0);
  frames(15);
  auto* behaviour = boxed->getComponent<BlockOnMouseDrag>();
  EXPECT_EQ(behaviour->min, 0);
  EXPECT_EQ(behaviour->max, 0);
  EXPECT_FLOAT_EQ(boxed->position().x, -300);
}

TEST_F(BlockDrag, VerticalBlockFollowsTheFingerOnlyAlongY) {
  GameObject* blocker = blockAt(4, 2);
  drag(*blocker, 70, -180);  // sideways movement is ignored
  frames(15);
  EXPECT_FLOAT_EQ(blocker->position().x, 100);
  EXPECT_FLOAT_EQ(blocker->position().y, -300 + 100);  // row 1: row 0 holds the long block
  EXPECT_EQ(SlidoraData::getInstance().cell(4, 3), 0);
  EXPECT_EQ(SlidoraData::getInstance().cell(4, 1), 1);
}

TEST_F(BlockDrag, RedBlockOneCellShortOfTheExitOnlySnaps) {
  drag(*blockAt(4, 2), 0, -100);  // clear the row
  frames(15);
  GameObject* red = blockAt(1, 3);
  drag(*red, 200, 0);  // to column 3, one short of column 4
  frames(200);
  EXPECT_FALSE(GameData::getInstance().isLock);
  EXPECT_TRUE(red->getComponent<BlockOnMouseDrag>()->canMove);
  EXPECT_EQ(wins(), 0);
}

TEST_F(BlockDrag, RedBlockAtTheExitSlidesOutAndWinsOnce) {
  drag(*blockAt(4, 2), 0, -100);
  frames(15);
  GameObject* red = blockAt(1, 3);
  drag(*red, 300, 0);  // to column 4 = exit x - 2
  EXPECT_TRUE(GameData::getInstance().isLock);
  EXPECT_FALSE(red->getComponent<BlockOnMouseDrag>()->canMove);
  frames(100);
  EXPECT_EQ(wins(), 0);  // the slide takes 2 s
  frames(30);
  EXPECT_EQ(wins(), 1);
  EXPECT_NEAR(red->position().x, 100 + 200 + 1, 1e-3);
  EXPECT_TRUE(GameData::getInstance().isWin);
  EXPECT_EQ(engine.find("testCube")->getComponent<SpriteRenderer>()->color, (Color{1, 0, 0, 1}));
  // Input is locked: pressing the red block again changes nothing.
  drag(*red, -300, 0);
  frames(200);
  EXPECT_EQ(wins(), 1);
  EXPECT_EQ(SlidoraData::getInstance().cell(4, 3), 1);  // its last cells stay marked
}

TEST_F(BlockDrag, OtherBlocksOnTheExitRowDoNotWin) {
  board->clear(false);
  build(R"({"b":[{"x":0,"y":0,"w":2,"h":1},{"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
  GameObject* plain = blockAt(0, 3);
  ASSERT_EQ(plain->name(), "2");
  drag(*plain, 400, 0);
  frames(200);
  EXPECT_EQ(wins(), 0);
  EXPECT_FALSE(GameData::getInstance().isLock);
}

TEST_F(BlockDrag, PressWhileLockedDoesNotFreeTheCells) {
  GameData::getInstance().isLock = true;
  blockAt(1, 3)->getComponent<BlockOnMouseDrag>()->onPointerDown(pointerAt(blockAt(1, 3)->position()));
  EXPECT_EQ(SlidoraData::getInstance().cell(1, 3), 1);
  EXPECT_EQ(SlidoraData::getInstance().cell(2, 3), 1);
}

TEST_F(BlockDrag, ADragAfterAPressTheLockIgnoredMovesNothing) {
  // The press arrives while the lock is set (the hint panel sliding out);
  // the lock clears before the finger moves and lifts.
  GameObject* red = blockAt(1, 3);
  auto* behaviour = red->getComponent<BlockOnMouseDrag>();
  const Vec3 at = red->position() + Vec3{10, 10, 0};
  GameData::getInstance().isLock = true;
  behaviour->onPointerDown(pointerAt(at));
  GameData::getInstance().isLock = false;
  behaviour->onPointerDrag(pointerAt(at + Vec3{-100, 0, 0}));
  behaviour->onPointerUp(pointerAt(at + Vec3{-100, 0, 0}));
  frames(15);
  EXPECT_EQ(blockAt(1, 3), red);
  const SlidoraData& grid = SlidoraData::getInstance();
  EXPECT_EQ(grid.cell(0, 3), 0);  // no phantom cell where it never went
  EXPECT_EQ(grid.cell(1, 3), 1);
  EXPECT_EQ(grid.cell(2, 3), 1);
  // The next accepted press drags as usual.
  drag(*red, -100, 0);
  frames(15);
  EXPECT_EQ(blockAt(0, 3), red);
  EXPECT_EQ(grid.cell(2, 3), 0);
}

// A board built while its screen panel waits one slide width to the right,
// then slid in with the screens' bounce slide, plays as one built in place.
TEST_F(BlockDrag, ABoardBuiltOffScreenAndSlidInSnapsLimitsAndWins) {
  GameObject* holder = engine.find("holder");
  holder->setLocalPosition({720, 0, 0});
  build(kLevel);
  engine.tweens().moveLocal(*holder, {0, 0, 0}, 1).ease(Ease::OutBounce);
  frames(70);
  ASSERT_FLOAT_EQ(holder->position().x, 0);
  GameObject* red = blockAt(1, 3);
  ASSERT_NE(red, nullptr);
  EXPECT_FLOAT_EQ(red->position().x, -200);
  drag(*red, 250, 0);  // the blocker at column 4 stops it at column 2
  frames(15);
  EXPECT_EQ(blockAt(2, 3), red);
  EXPECT_FLOAT_EQ(red->position().x, -100);
  EXPECT_FLOAT_EQ(red->position().y, 0);
  EXPECT_EQ(red->getComponent<BlockOnMouseDrag>()->max, 2);
  drag(*blockAt(4, 2), 0, -100);
  frames(15);
  drag(*red, 200, 0);
  frames(130);
  EXPECT_EQ(wins(), 1);
}

TEST_F(BlockDrag, WinGoesToTheGameControllerWhenThereIsOne) {
  GameObject& holder = engine.createObject("controller");
  holder.addComponent<MainScript>();
  frames(1);  // the controller starts and registers itself
  drag(*blockAt(4, 2), 0, -100);
  frames(15);
  const size_t mark = log::recordedCount();
  drag(*blockAt(1, 3), 300, 0);
  frames(130);
  EXPECT_TRUE(log::recordedContains("level won", mark));
  EXPECT_EQ(wins(), 0);
}

TEST_F(BlockDrag, TestCubePressRestartsTheLevelUnderTest) {
  drag(*blockAt(4, 2), 0, -100);
  drag(*blockAt(1, 3), 300, 0);
  frames(130);
  ASSERT_EQ(wins(), 1);
  engine.find("testCube")->getComponent<TestGame>()->restart();
  frames(2);
  EXPECT_NE(blockAt(1, 3), nullptr);
  EXPECT_NE(blockAt(4, 2), nullptr);
  EXPECT_FALSE(GameData::getInstance().isLock);
  EXPECT_EQ(engine.find("testCube")->getComponent<SpriteRenderer>()->color, (Color{1, 1, 1, 1}));
}

}  // namespace
