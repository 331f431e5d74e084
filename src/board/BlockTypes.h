#pragma once
// Block type codes 1 to 5 and their shapes, shared by the board, the grid,
// the hints and the editor. A block is given by its lowest-left cell; a
// horizontal block of length L covers (x, y) to (x + L - 1, y), a vertical
// one (x, y) to (x, y + L - 1).
//
//   type  size   slides along
//   1     2 x 1  x   the red block: element 0 of a record's blocks, when 2 x 1
//   2     2 x 1  x   any other 2 x 1, and every size that matches no row here
//   3     1 x 2  y
//   4     3 x 1  x
//   5     1 x 3  y
#include <array>
#include <cstddef>
#include <cstdint>

struct BlockTypes {
  static constexpr int32_t red = 1;
  static constexpr int32_t count = 5;

  // Cells covered along x by types 1 to 5, indexed by type - 1; the board
  // scales each block's sprite by it.
  static constexpr std::array<int32_t, 5> myGridWidth{2, 2, 1, 3, 1};

  // The type of a block of width w and height h at position `index` in the
  // record's block list. Only index 0 can be red, so the order of the list
  // decides which block is red.
  static constexpr int32_t typeOf(int32_t w, int32_t h, size_t index) {
    if (w == 2 && h == 1) return index == 0 ? 1 : 2;
    if (w == 1 && h == 2) return 3;
    if (w == 3 && h == 1) return 4;
    if (w == 1 && h == 3) return 5;
    return 2;
  }

  // The cells a type covers from its lowest-left cell. An unknown code covers
  // only that cell and does not move.
  struct Footprint {
    int32_t length;   // cells along the axis
    bool horizontal;  // slides along x (else along y)
    bool moves;       // false for unknown codes
  };
  static constexpr Footprint footprintOf(int32_t type) {
    switch (type) {
      case 1:
      case 2: return {2, true, true};
      case 3: return {2, false, true};
      case 4: return {3, true, true};
      case 5: return {3, false, true};
      default: return {1, true, false};
    }
  }

  // Width and height in cells of a known type (1 x 1 for an unknown code).
  struct Size {
    int32_t w;
    int32_t h;
  };
  static constexpr Size sizeOf(int32_t type) {
    const Footprint f = footprintOf(type);
    return f.horizontal ? Size{f.length, 1} : Size{1, f.length};
  }
};
