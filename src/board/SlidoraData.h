#pragma once
// The occupancy grid of the board being played: one integer per cell, 1 where
// a block stands. Only the value 1 blocks movement. The move limits are the
// whole rule of movement: a block slides along its long axis over free cells,
// never over the board's edge and never through another block.
//
// Per level: getInstance, resetBlocks, setBlockState(type, x, y, 1) for every
// block; per drag setBlockState(..., 0), getleft, getright, and on release
// setBlockState(..., 1) at the new cell.
//
// Nothing outside the board is read or written: a footprint cell off the
// board is skipped (and logged), and a limit query for a block whose row
// (horizontal types) or column (vertical types) is off the board, or whose
// start lies so far out that the scan would leave the board, gives 0 (logged).
// An engine data object that belongs to no scene. Main thread only.
#include "board/BlockTypes.h"
#include "platform/DataObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class SlidoraData : public platform::DataObject {
 public:
  // The live grid; a new, empty one when there is none or it was destroyed.
  static SlidoraData& getInstance();

  // A fresh [blockSizex][blockSizey] grid of zeros, sized from GameData. A
  // size outside 0 to BoardLimits::maxSide gives a 0 x 0 grid (logged).
  void resetBlocks();

  // Writes `state` into every cell of a block's footprint, (tx, ty) first and
  // then the others in increasing order; an unknown type covers (tx, ty)
  // only. False when a cell was off the board (that cell is not written).
  bool setBlockState(int32_t blockType, int32_t tx, int32_t ty, int32_t state);

  // The lowest coordinate along the block's axis (a column for horizontal
  // types, a row for vertical ones) that its lowest-left cell can slide to.
  int32_t getleft(int32_t type, int32_t tx, int32_t ty) const;
  // The highest such coordinate, sliding away from 0; 0 when the start is
  // beyond the last position that fits.
  int32_t getright(int32_t type, int32_t tx, int32_t ty) const;

  // True when every cell of the block's footprint is on the board.
  bool fits(int32_t blockType, int32_t tx, int32_t ty) const;
  // The cell's value; 0 for a cell off the board.
  int32_t cell(int32_t x, int32_t y) const;
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

  float frameW = 0;  // width of the board frame in the frame's own units
  float frameH = 0;  // height of the board frame
  // blockState[x][y], x from 0 to width() - 1, y from 0 to height() - 1.
  std::vector<std::vector<int32_t>> blockState;

 private:
  bool onBoard(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  struct Axis {
    BlockTypes::Footprint shape;
    int32_t start, across, alongSize, acrossSize;
  };
  Axis axisOf(int32_t type, int32_t tx, int32_t ty) const;
  // Reads a cell on the axis of a block; `along` is the coordinate along it.
  int32_t axisCell(bool horizontal, int64_t along, int32_t across) const;

  int32_t width_ = 0;
  int32_t height_ = 0;

  static inline std::shared_ptr<SlidoraData> Instance;
};
