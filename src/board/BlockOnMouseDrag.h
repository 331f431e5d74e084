#pragma once
// Lets the player drag a block along its axis within the free cells the grid
// allows at the press, snaps it to a cell on release and keeps the grid up to
// date. The red block released in front of the exit slides out and announces
// the win.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>

namespace platform {
class Camera;
}
class slidora;

class BlockOnMouseDrag : public platform::Behaviour {
 public:
  float startX = 0;
  float startY = 0;
  float myW = 0;
  float myH = 0;
  // Block type code 1 to 5: set by the board that builds the block; a block
  // placed in a scene instead takes it from its name (the type code) at start.
  int32_t type = 0;
  platform::Ref<platform::Camera> camera1;
  std::string sound2;
  bool canMove = true;
  int32_t min = 0;
  int32_t max = 0;
  platform::Vec3 offset{0, 0, 0};
  int32_t tx = 0;
  int32_t ty = 0;
  // The board script that built the block; it keeps the moves made.
  platform::Ref<slidora> board;

  void start() override;
  void onPointerDown(const platform::PointerEvent& e) override;
  void onPointerDrag(const platform::PointerEvent& e) override;
  void onPointerUp(const platform::PointerEvent& e) override;

  // The keyboard's move: `cells` cells along the block's axis (positive to
  // the right or up), as far as the grid lets it, placed at once. It counts
  // as a move, and takes the red block out, as a drag released there would;
  // with `carryOn` it joins the block's last move (presses that slide one
  // block on, cell by cell, are one move, as one drag is).
  // Nothing while input is locked, the block is being dragged or still
  // settling from a drag or an undo; true when the block moved.
  bool slideBy(int32_t cells, bool carryOn = false);
  // The block's cell (lowest-left), from where it stands.
  void currentCell(int32_t& x, int32_t& y) const;

  // A move made for the player (a shown solution), which no press of the
  // player can cancel: beginMove frees the block's cells and takes its
  // limits, as an accepted press does; finishMove snaps the block where it
  // stands, marks its cells, counts the move and takes the red block out,
  // as an accepted release does. Both act whatever the input lock says:
  // the caller holds the lock meanwhile.
  void beginMove();
  void finishMove();

  // Types 1, 2 and 4 move along x; 3 and 5 along y.
  bool movesAlongX() const { return type == 1 || type == 2 || type == 4; }
  // The cell of a world position: the nearest whole numbers of
  // (position - startPos) / tileWidth, an exact half going to the even one.
  static void cellOf(platform::Vec3 position, int32_t& x, int32_t& y);

 private:
  bool ignoresInput() const;
  // Brings the board's geometry and this block's start up to date with where
  // the board's holder is now (its screen panel may have slid since the build).
  void followBoard();
  platform::Vec3 pointerWorld(const platform::PointerEvent& e) const;
  void playMoveSound() const;
  void slideOut();

  // Only a press that was accepted starts a drag: a press ignored under the
  // input lock must not let the following drag and release move the block
  // with limits that were never asked for.
  bool dragging_ = false;
  platform::Vec3 fromOrigin_{0, 0, 0};  // the block's start relative to cell (0, 0)
  int32_t pressX_ = 0, pressY_ = 0;     // the block's cell at the press
};
