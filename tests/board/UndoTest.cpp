// Moves counted by the board, and Undo: which releases are moves, that Undo
// puts every cell and the block back, and when it refuses.
#include "BoardFixture.h"

#include "state/BoardListener.h"

using namespace platform;
using board_test::BoardFixture;

namespace {

// Red block at (1, 3); a vertical blocker at (4, 2)-(4, 3); a horizontal
// block at (0, 0); the level stores a minimum of 3.
constexpr const char* kLevelOfThreeMoves = R"({"b":[{"x":1,"y":3,"w":2,"h":1},{"x":4,"y":2,"w":1,"h":2},
    {"x":0,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6,"s":{"moves":3}})";

// Stands in for the game screen: remembers what the board reported.
class MovesSeen : public Behaviour, public BoardListener {
 public:
  void gameWin() override {}
  void movesChanged(int32_t moves, int32_t minimum) override { seen.emplace_back(moves, minimum); }
  std::vector<std::pair<int32_t, int32_t>> seen;
};

class Undo : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    loadBoard();
    listener = &engine.createObject("screen").addComponent<MovesSeen>();
    GameData::getInstance().main = listener->refAs<Behaviour>();
    build(kLevelOfThreeMoves);
  }
  // The level laid out afresh, as Retry does.
  void rebuild(const char* record = kLevelOfThreeMoves) {
    board->clear(false);
    build(record);
  }
  void undoAndSettle() {
    board->undo();
    frames(15);
  }
  static std::vector<std::vector<int32_t>> cells() { return SlidoraData::getInstance().blockState; }

  MovesSeen* listener = nullptr;
};

TEST_F(Undo, OnlyAReleaseOnOtherCellsIsAMove) {
  struct Case {
    const char* what;
    float dx;
    int32_t moves;
  };
  for (const Case& c : {Case{"a tap", 0, 0}, Case{"less than half a cell", 40, 0}, Case{"one cell", 100, 1}}) {
    rebuild();
    drag(*blockAt(1, 3), c.dx, 0);
    frames(15);
    EXPECT_EQ(board->history.count(), c.moves) << c.what;
    EXPECT_EQ(board->history.canUndo(), c.moves > 0) << c.what;
  }
  // Out and back within one drag.
  rebuild();
  GameObject* red = blockAt(1, 3);
  auto* behaviour = red->getComponent<BlockOnMouseDrag>();
  const Vec3 at = red->position() + Vec3{10, 10, 0};
  behaviour->onPointerDown(pointerAt(at));
  behaviour->onPointerDrag(pointerAt(at + Vec3{100, 0, 0}));
  behaviour->onPointerDrag(pointerAt(at));
  behaviour->onPointerUp(pointerAt(at));
  frames(15);
  EXPECT_EQ(board->history.count(), 0);
}

TEST_F(Undo, PutsBackEveryCellAndBlockInReverseOrder) {
  const auto before = cells();
  GameObject* red = blockAt(1, 3);
  GameObject* blocker = blockAt(4, 2);
  const Vec3 redAt = red->position(), blockerAt = blocker->position();
  drag(*blocker, 0, -200);
  frames(15);
  const auto afterFirst = cells();
  drag(*red, 200, 0);  // to (3, 3), one cell short of the exit
  frames(15);
  ASSERT_EQ(board->history.count(), 2);

  undoAndSettle();
  EXPECT_EQ(cells(), afterFirst);
  EXPECT_EQ(red->position(), redAt);
  undoAndSettle();
  EXPECT_EQ(cells(), before);
  EXPECT_EQ(blocker->position(), blockerAt);
  EXPECT_EQ(board->history.count(), 0);
  EXPECT_FALSE(board->history.canUndo());
  // Laid out at 0 of 3; two moves; two taken back.
  const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 3}, {1, 3}, {2, 3}, {1, 3}, {0, 3}};
  EXPECT_EQ(listener->seen, expected);
}

TEST_F(Undo, LocksInputForItsSlideOnly) {
  drag(*blockAt(1, 3), -100, 0);
  frames(15);
  ASSERT_TRUE(board->undo());
  EXPECT_TRUE(GameData::getInstance().isLock);  // no press while the block is between cells
  frames(15);
  EXPECT_FALSE(GameData::getInstance().isLock);
  EXPECT_NE(blockAt(1, 3), nullptr);
}

TEST_F(Undo, ChangesNothingWhenRefused) {
  struct Case {
    const char* what;
    bool moveFirst, lock, win, forget;
  };
  for (const Case& c :
       {Case{"a fresh level", false, false, false, false}, Case{"input locked", true, true, false, false},
        Case{"after the win", true, false, true, false}, Case{"after a hint", true, false, false, true}}) {
    rebuild();
    GameData& game = GameData::getInstance();
    game.isLock = game.isWin = false;
    if (c.moveFirst) {
      drag(*blockAt(0, 0), 200, 0);
      frames(15);
    }
    const auto before = cells();
    const int32_t count = board->history.count();
    game.isLock = c.lock;
    game.isWin = c.win;
    if (c.forget) board->forgetUndo();
    EXPECT_FALSE(board->undo()) << c.what;
    frames(15);
    EXPECT_EQ(cells(), before) << c.what;
    EXPECT_EQ(board->history.count(), count) << c.what;  // a hint keeps the count
    game.isLock = game.isWin = false;
  }
}

TEST_F(Undo, ARecordWithoutAMinimumReportsNone) {
  rebuild(R"({"b":[{"x":1,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
  EXPECT_EQ(board->minMoves, 0);
  ASSERT_FALSE(listener->seen.empty());
  EXPECT_EQ(listener->seen.back(), (std::pair<int32_t, int32_t>{0, 0}));
}

}  // namespace

namespace {

// The keyboard's slide: one block moved within the cells the grid leaves
// free, placed at once; presses that carry on the last move join it, so a
// slide cell by cell counts as the one drag it stands for.
TEST_F(Undo, KeyboardSlidesStayWithinTheFreeCellsAndCarryOnAsOneMove) {
  auto& red = *blockAt(1, 3)->getComponent<BlockOnMouseDrag>();
  const struct {
    int32_t cells;
    bool carryOn;
    bool moved;
    int32_t x;      // the red block's cell afterwards
    int32_t count;  // moves counted afterwards
  } steps[] = {
      {1, false, true, 2, 1},                            // a move of its own
      {1, true, false, 2, 1},                            // the blocker at x 4 stops it
      {-3, true, true, 0, 1},                            // on past its start to the edge: still one move
      {1, true, true, 1, 0},                             // back where the move began: no move at all
      {1, false, true, 2, 1},  {1, false, false, 2, 1},  // blocked again
      {-1, false, true, 1, 2},                           // a second move
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.cells) + (s.carryOn ? " carrying on" : ""));
    EXPECT_EQ(red.slideBy(s.cells, s.carryOn), s.moved);
    int32_t x = 0, y = 0;
    red.currentCell(x, y);
    EXPECT_EQ(x, s.x);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(board->history.count(), s.count);
    for (int32_t cx = 0; cx < 4; ++cx)
      EXPECT_EQ(cells()[size_t(cx)][3], cx == s.x || cx == s.x + 1 ? 1 : 0) << "cell " << cx;
  }
  undoAndSettle();
  int32_t x = 0, y = 0;
  red.currentCell(x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(board->history.count(), 1);

  GameData::getInstance().isLock = true;
  EXPECT_FALSE(red.slideBy(-1));
  GameData::getInstance().isLock = false;

  // Out of the way and to the exit: the red block leaves as after a drag.
  auto& blocker = *blockAt(4, 2)->getComponent<BlockOnMouseDrag>();
  EXPECT_TRUE(blocker.slideBy(-2));
  EXPECT_TRUE(red.slideBy(10));
  red.currentCell(x, y);
  EXPECT_EQ(x, 4);
  EXPECT_TRUE(GameData::getInstance().isLock);
  EXPECT_FALSE(red.canMove);
}

}  // namespace
