#pragma once
// A level record in parsed form: its blocks in the order of the record's "b".
// The type of each block is not stored; it follows from its size and index
// (BlockTypes::typeOf).
#include <cstdint>
#include <vector>

// One block of a level.
struct Piece {
  int32_t x = 0;      // unused; the reader fills _x
  int32_t y = 0;      // unused; the reader fills _y
  int32_t pType = 0;  // unused; the type is assigned while the board is built
  int32_t _w = 0;     // width in cells ("w")
  int32_t _h = 0;     // height in cells ("h")
  int32_t _x = 0;     // column of the lowest-left cell ("x")
  int32_t _y = 0;     // row of the lowest-left cell ("y")
};

struct LevelEntity {
  int32_t minMoves = 0;  // the record's "s": {"moves": N}; 0 when it has none
  std::vector<Piece> pieces;
};
