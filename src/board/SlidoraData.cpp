/*
 * Stores the board as columns of integers and finds how far a block can slide by walking outward
 * from it one cell at a time. resetBlocks sets the size, setBlockState writes footprints, and the
 * two limit queries read them back. The queries share axisOf and axisCell, which swap x and y for
 * vertical types so that one loop serves both orientations. Both walks begin just beyond the
 * block's own cells, so its own marks do not stop it.
 */
#include "board/SlidoraData.h"

#include "board/BlockTypes.h"
#include "board/BoardLimits.h"
#include "platform/Log.h"
#include "state/GameData.h"

SlidoraData& SlidoraData::getInstance() {
  if (!Instance || Instance->destroyed()) Instance = std::make_shared<SlidoraData>();
  return *Instance;
}

void SlidoraData::resetBlocks() {
  const GameData& game = GameData::getInstance();
  int32_t width = game.blockSizex;
  int32_t height = game.blockSizey;
  const auto inRange = [](int32_t side) { return side >= 0 && side <= BoardLimits::maxSide; };
  if (!inRange(width) || !inRange(height)) {
    platform::log::error("occupancy grid: board size {} x {} is outside 0 to {}; the grid is empty", width, height,
                         BoardLimits::maxSide);
    // Both sides drop to 0 even if one was valid, which keeps width_ and height_ in step with the
    // vectors that onBoard guards.
    width = 0;
    height = 0;
  }
  width_ = width;
  height_ = height;
  blockState.assign(size_t(width_), std::vector<int32_t>(size_t(height_), 0));
}

bool SlidoraData::setBlockState(int32_t blockType, int32_t tx, int32_t ty, int32_t state) {
  const BlockTypes::Footprint shape = BlockTypes::footprintOf(blockType);
  bool allOnBoard = true;
  // A horizontal block of length 2 at tx = -1 on a valid row skips cell -1, still writes cell 0
  // and returns false.
  for (int32_t i = 0; i < shape.length; ++i) {
    // The 64-bit sum keeps a tx near the int32_t limit from overflowing; the result then fails
    // onBoard.
    const int64_t x = int64_t(tx) + (shape.horizontal ? i : 0);
    const int64_t y = int64_t(ty) + (shape.horizontal ? 0 : i);
    if (onBoard(x, y)) {
      blockState[size_t(x)][size_t(y)] = state;
      continue;
    }
    platform::log::error(
        "occupancy grid: block of type {} at ({}, {}) reaches cell ({}, {}) off the {} x {} "
        "board; that cell is not written",
        blockType, tx, ty, x, y, width_, height_);
    allOnBoard = false;
  }
  return allOnBoard;
}

bool SlidoraData::fits(int32_t blockType, int32_t tx, int32_t ty) const {
  const BlockTypes::Footprint shape = BlockTypes::footprintOf(blockType);
  const int64_t lastX = int64_t(tx) + (shape.horizontal ? shape.length - 1 : 0);
  const int64_t lastY = int64_t(ty) + (shape.horizontal ? 0 : shape.length - 1);
  return onBoard(tx, ty) && onBoard(lastX, lastY);
}

int32_t SlidoraData::cell(int32_t x, int32_t y) const { return onBoard(x, y) ? blockState[size_t(x)][size_t(y)] : 0; }

int32_t SlidoraData::axisCell(bool horizontal, int64_t along, int32_t across) const {
  // There is no bounds check here: callers must keep both coordinates on the board.
  return horizontal ? blockState[size_t(along)][size_t(across)] : blockState[size_t(across)][size_t(along)];
}

// A block's footprint and where it lies along and across its axis.
SlidoraData::Axis SlidoraData::axisOf(int32_t type, int32_t tx, int32_t ty) const {
  const BlockTypes::Footprint shape = BlockTypes::footprintOf(type);
  return shape.horizontal ? Axis{shape, tx, ty, width_, height_} : Axis{shape, ty, tx, height_, width_};
}

int32_t SlidoraData::getleft(int32_t type, int32_t tx, int32_t ty) const {
  const Axis a = axisOf(type, tx, ty);
  if (!a.shape.moves) return 0;
  const BlockTypes::Footprint& shape = a.shape;
  const int32_t start = a.start, across = a.across, alongSize = a.alongSize, acrossSize = a.acrossSize;
  if (start < 0) return 0;
  // start == alongSize is let through because the first cell read is start - 1.
  if (across < 0 || across >= acrossSize || start > alongSize) {
    platform::log::warn(
        "occupancy grid: no left limit for a block of type {} at ({}, {}), which is off the "
        "{} x {} board",
        type, tx, ty, width_, height_);
    return 0;
  }
  // From start 4 with cell 1 taken and cells 2 and 3 free, the walk reads 3, 2, 1 and returns 2.
  for (int32_t c = start;; --c) {
    if (c == 0) return 0;
    if (axisCell(shape.horizontal, c - 1, across) == 1) return c;
  }
}

int32_t SlidoraData::getright(int32_t type, int32_t tx, int32_t ty) const {
  const Axis a = axisOf(type, tx, ty);
  if (!a.shape.moves) return 0;
  const BlockTypes::Footprint& shape = a.shape;
  const int32_t start = a.start, across = a.across, alongSize = a.alongSize, acrossSize = a.acrossSize;
  const int32_t last = alongSize - shape.length;  // the highest start that still fits
  if (start > last) return 0;
  // The first cell read is start + length, so a negative start passes as long as that sum is not
  // below 0.
  if (across < 0 || across >= acrossSize || int64_t(start) + shape.length < 0) {
    platform::log::warn(
        "occupancy grid: no right limit for a block of type {} at ({}, {}), which is off the "
        "{} x {} board",
        type, tx, ty, width_, height_);
    return 0;
  }
  // With alongSize 6, length 2 and only cell 5 taken, a start of 1 reads 3, 4, 5 and returns 3.
  // Stopping at last keeps every read below alongSize.
  for (int32_t c = start;; ++c) {
    if (c == last) return c;
    if (axisCell(shape.horizontal, int64_t(c) + shape.length, across) == 1) return c;
  }
}
