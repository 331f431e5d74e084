#pragma once
// A level as the puzzle code sees it: a board of cells, the blocks by their
// lowest-left cell and size, and the exit cell on the right edge. Element 0 of
// `blocks` is the red block.
#include <cstddef>
#include <vector>

namespace puzzle {

inline constexpr int kMaxBoardSide = 20;

struct Block {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Block&) const = default;
};

struct Level {
  int width = 0;
  int height = 0;
  std::vector<Block> blocks;
  int exitX = 0;
  int exitY = 0;
  bool operator==(const Level&) const = default;
};

// Type codes shared with the game: 1 red 2x1, 2 other 2x1, 3 1x2, 4 3x1, 5 1x3.
enum BlockType : int {
  kRedBlock = 1,
  kShortHorizontal = 2,
  kShortVertical = 3,
  kLongHorizontal = 4,
  kLongVertical = 5,
};

// The game's rule: 2x1 is red at index 0 and type 2 elsewhere; 1x2, 3x1, 1x3
// have their own codes; any other size falls back to type 2.
int blockTypeOf(const Block& block, size_t index);

// True for the four sizes a block can really have (2x1, 1x2, 3x1, 1x3).
bool hasBlockShape(const Block& block);

inline bool isVertical(const Block& block) { return block.w == 1 && block.h > 1; }
inline int blockLength(const Block& block) { return isVertical(block) ? block.h : block.w; }

// The column the red block's left cell must reach to leave through the exit.
inline int goalColumn(const Level& level) { return level.exitX - 2; }

}  // namespace puzzle
