/*
 * Moves a block along one axis, by pointer or by whole cells, and keeps the occupancy grid in
 * step. A press frees the block's cells and asks the grid for its limits, drags clamp the position
 * between them, and the release snaps to a cell, marks it and reports the move. The cell-by-cell
 * slide does all of this in one call. Both paths end in the same slide out when a type 1 block
 * stands at the exit, and that slide ends in the win call.
 */
#include "board/BlockOnMouseDrag.h"

#include "board/Slidora.h"
#include "board/SlidoraData.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Camera.h"
#include "platform/components/SpriteRenderer.h"
#include "state/BoardListener.h"
#include "state/DirectSounds.h"
#include "state/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace platform;

void BlockOnMouseDrag::cellOf(Vec3 position, int32_t& x, int32_t& y) {
  GameData& game = GameData::getInstance();
  game.followBoard();  // positions are compared with where the board is now
  // Without a tile width there is nothing to divide by; the answer is then cell (0, 0).
  if (game.tileWidth == 0) {
    x = y = 0;
    return;
  }
  // nearbyint rounds halves to even in the default rounding mode.
  x = int32_t(std::nearbyint((position.x - game.startPos.x) / game.tileWidth));
  y = int32_t(std::nearbyint((position.y - game.startPos.y) / game.tileWidth));
}

void BlockOnMouseDrag::start() {
  const Vec3 p = gameObject().position();
  startX = p.x;
  startY = p.y;
  // atoi reads the leading digits, so a name like "2 (1)" gives type 2, and one that starts with
  // no number leaves 0.
  if (type == 0) type = std::atoi(gameObject().name().c_str());
  GameObject& root = gameObject().root();
  Camera* camera = root.getComponent<Camera>();
  if (!camera) camera = root.getComponentInChildren<Camera>();
  if (!camera) camera = Camera::main();  // the board's camera may sit in another tree
  if (camera) camera1 = camera->refAs<Camera>();
}

bool BlockOnMouseDrag::ignoresInput() const { return !canMove || GameData::getInstance().isLock; }

Vec3 BlockOnMouseDrag::pointerWorld(const PointerEvent& e) const {
  if (Camera* camera = camera1.get()) return camera->screenToWorld(e.screen, 0);
  return e.world;
}

void BlockOnMouseDrag::followBoard() {
  GameData& game = GameData::getInstance();
  game.followBoard();
  // The start is rebuilt from its distance to cell (0, 0), so a board that moved by 30 since the
  // press moves the start by 30 too.
  startX = game.startPos.x + fromOrigin_.x;
  startY = game.startPos.y + fromOrigin_.y;
}

void BlockOnMouseDrag::onPointerDown(const PointerEvent& e) {
  dragging_ = false;
  if (ignoresInput()) return;
  dragging_ = true;
  beginMove();
  const Vec3 p = pointerWorld(e);
  const Vec3 block = gameObject().position();
  offset = {p.x - block.x, p.y - block.y, 0};
}

void BlockOnMouseDrag::beginMove() {
  GameData& game = GameData::getInstance();
  game.followBoard();
  const Vec3 here = gameObject().position();
  startX = here.x;
  startY = here.y;
  fromOrigin_ = here - game.startPos;
  int32_t cx = 0, cy = 0;
  cellOf(here, cx, cy);
  pressX_ = cx;
  pressY_ = cy;
  SlidoraData& grid = SlidoraData::getInstance();
  // The block's own cells are freed first, or it would be an obstacle to itself when the limits
  // are taken. They stay free until finishMove marks the cells it ends on.
  grid.setBlockState(type, cx, cy, 0);
  min = grid.getleft(type, cx, cy);
  max = grid.getright(type, cx, cy);
}

void BlockOnMouseDrag::onPointerDrag(const PointerEvent& e) {
  if (!dragging_ || ignoresInput()) return;
  followBoard();
  const GameData& game = GameData::getInstance();
  const Vec3 p = pointerWorld(e);
  const float tile = game.tileWidth;
  Vec3 position = gameObject().position();
  if (movesAlongX()) {
    // The limits are cells, turned here into world positions: with startPos.x at -250, tiles of
    // 100, min 1 and max 3, x stays between -150 and 50.
    const float lo = game.startPos.x + tile * float(min);
    const float hi = lo + tile * float(max - min);
    position.x = std::clamp(p.x - offset.x, std::min(lo, hi), std::max(lo, hi));
    position.y = startY;
  } else {
    const float lo = game.startPos.y + tile * float(std::min(min, max));
    const float hi = lo + tile * float(std::abs(max - min));
    position.y = std::clamp(p.y - offset.y, lo, hi);
    position.x = startX;
  }
  position.z = p.z;
  gameObject().setPosition(position);
}

void BlockOnMouseDrag::playMoveSound() const {
  if (!DirectSounds::allowed()) return;
  if (BoardListener* screen = BoardListener::of(BoardListener::screen)) screen->playBlockMoveSound();
}

void BlockOnMouseDrag::onPointerUp(const PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  if (ignoresInput()) return;
  finishMove();
}

void BlockOnMouseDrag::finishMove() {
  followBoard();
  GameData& game = GameData::getInstance();
  offset = {0, 0, 0};

  const Vec3 position = gameObject().position();
  const int axis = movesAlongX() ? 0 : 1;
  const float s = axis == 0 ? startX : startY;
  const float v = axis == 0 ? position.x : position.y;
  if (game.tileWidth != 0) {
    // The snap counts whole tiles from the start: a start of -150, tiles of 100 and a release at
    // -20 give 1.3, so 1, and the block settles at -50.
    const float n = std::nearbyint((v - s) / game.tileWidth);
    Engine::current().tweens().moveWorldAxis(gameObject(), axis, n * game.tileWidth + s, 0.2f).ease(Ease::Linear);
  }

  playMoveSound();

  int32_t cx = 0, cy = 0;
  // The cell comes from the release position read before the tween, so the grid is up to date at
  // once while the block is still settling.
  cellOf(position, cx, cy);
  SlidoraData::getInstance().setBlockState(type, cx, cy, 1);

  // A drag that ends on the cells it began on is no move.
  if (cx != pressX_ || cy != pressY_)
    if (slidora* script = board.get()) script->moveMade({gameObject().ref(), type, pressX_, pressY_, cx, cy});

  if (type == 1 && float(cx) == game.exitPos.x - 2 && float(cy) == game.exitPos.y) slideOut();
}

void BlockOnMouseDrag::currentCell(int32_t& x, int32_t& y) const { cellOf(gameObject().position(), x, y); }

bool BlockOnMouseDrag::slideBy(int32_t cells, bool carryOn) {
  if (cells == 0 || dragging_ || ignoresInput()) return false;
  Engine& engine = Engine::current();
  // A block in a tween may stand between cells, and its position could then give a cell other than
  // the one marked in the grid.
  if (engine.tweens().isTweening(gameObject())) return false;
  GameData& game = GameData::getInstance();
  game.followBoard();
  int32_t cx = 0, cy = 0;
  cellOf(gameObject().position(), cx, cy);
  SlidoraData& grid = SlidoraData::getInstance();
  // Freed for the limits and marked again below even when the block cannot move, so a slide that
  // goes nowhere leaves the grid as it was.
  grid.setBlockState(type, cx, cy, 0);
  const int32_t lo = grid.getleft(type, cx, cy), hi = grid.getright(type, cx, cy);
  const bool alongX = movesAlongX();
  const int32_t from = alongX ? cx : cy;
  // From cell 2, a request for 5 cells with limits 0 and 3 ends at 3.
  const int32_t to = std::clamp(from + cells, std::min(lo, hi), std::max(lo, hi));
  const int32_t nx = alongX ? to : cx, ny = alongX ? cy : to;
  grid.setBlockState(type, nx, ny, 1);
  if (to == from) return false;
  Vec3 position = gameObject().position();
  position.x = game.startPos.x + float(nx) * game.tileWidth;
  position.y = game.startPos.y + float(ny) * game.tileWidth;
  gameObject().setPosition(position);
  fromOrigin_ = position - game.startPos;
  startX = position.x;
  startY = position.y;
  playMoveSound();
  if (slidora* script = board.get()) {
    BoardMove move{gameObject().ref(), type, cx, cy, nx, ny};
    if (carryOn)
      script->moveContinued(std::move(move));
    else
      script->moveMade(std::move(move));
  }
  if (type == 1 && float(nx) == game.exitPos.x - 2 && float(ny) == game.exitPos.y) slideOut();
  return true;
}

void BlockOnMouseDrag::slideOut() {
  GameData& game = GameData::getInstance();
  // The shared lock stops every block while this one leaves; canMove keeps this one from moving
  // even after the lock is released.
  canMove = false;
  game.isLock = true;
  const float x = gameObject().position().x;
  Engine::current()
      .tweens()
      .moveWorldX(gameObject(), x + 2 * game.tileWidth + 1.0f, 2.0f)
      .ease(Ease::Linear)
      .onComplete([] {
        if (BoardListener* controller = BoardListener::of(GameData::getInstance().main)) {
          controller->gameWin();
        } else if (BoardListener* test = BoardListener::of(BoardListener::testPlay)) {
          test->gameWin();
        }
      });
  // Past the exit the block fades, so it does not hang over the frame.
  if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) {
    // The fade waits 1.2 seconds and lasts 0.8, so it ends together with the 2 second slide. The
    // callback holds a Ref because the sprite may be gone by then.
    Ref<SpriteRenderer> fading = sprite->refAs<SpriteRenderer>();
    Engine::current()
        .tweens()
        .value(&gameObject(), 1, 0, 0.8f)
        .delay(1.2f)
        .ease(Ease::Linear)
        .onUpdate([fading](float a) {
          if (SpriteRenderer* s = fading.get()) s->color.a = a;
        });
  }
}

void registerBlockOnMouseDrag() {
  platform::registerType<BlockOnMouseDrag>("BlockOnMouseDrag",
                                           [](auto& t) { t.field("canMove", &BlockOnMouseDrag::canMove); });
}
