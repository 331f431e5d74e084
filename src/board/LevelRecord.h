#pragma once
// The writer side of a level record: the editor and the level tools fill these
// and write one compact JSON line with `SaveToJSON().dump()`. Each record
// emits its keys in the order the level format fixes.
#include "platform/Json.h"

#include <cstdint>

// One block: its lowest-left cell and its size in cells.
class BlockNode {
 public:
  int32_t w = 0;
  int32_t h = 0;
  int32_t x = 0;
  int32_t y = 0;

  // {"x", "y", "w", "h"}
  platform::Json SaveToJSON() const;
};

// The exit cell, to the right of the red block's row.
class ExitArea {
 public:
  int32_t x = 0;
  int32_t y = 0;

  // {"x", "y"}
  platform::Json SaveToJSON() const;
};

// A whole level: the blocks (red first), the exit and the board size.
class BlockLevel {
 public:
  platform::Json b = platform::Json::array();
  platform::Json e;
  int32_t w = 0;
  int32_t h = 0;

  // {"b", "e", "w", "h"}: the array and the exit as they are, then the size.
  platform::Json SaveToJSON() const;
};
