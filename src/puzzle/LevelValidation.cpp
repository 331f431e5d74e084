/*
 * Checks a level from the outside in: board sides, red block, the shape and position of each
 * block, overlaps, and last the exit. The order matters, because later checks use values that
 * earlier ones have bounded. The first problem ends the search, so one message is given even when
 * several things are wrong.
 */
#include "puzzle/LevelValidation.h"

#include <string>
#include <vector>

namespace puzzle {
namespace {

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

std::string cellText(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

std::optional<std::string> sideProblem(const char* name, int value) {
  if (value >= 1 && value <= kMaxBoardSide) return std::nullopt;
  return std::string("board ") + name + " " + std::to_string(value) + " is outside 1.." + std::to_string(kMaxBoardSide);
}

}  // namespace

std::optional<std::string> findLevelProblem(const Level& level) {
  // Bounding both sides first keeps the cell grid below to at most 20 x 20 = 400 entries.
  if (auto problem = sideProblem("width", level.width)) return problem;
  if (auto problem = sideProblem("height", level.height)) return problem;
  if (level.blocks.empty()) return "the level has no blocks, so no red block";

  const Block& red = level.blocks[0];
  if (red.w != 2 || red.h != 1) {
    return "block 0 is " + sizeText(red.w, red.h) + ", but the red block must be 2x1";
  }

  // Checked before any cell is marked, so the grid is never written off the board.
  for (size_t i = 0; i < level.blocks.size(); ++i) {
    const Block& b = level.blocks[i];
    const std::string name = "block " + std::to_string(i);
    if (!hasBlockShape(b)) {
      return name + " has size " + sizeText(b.w, b.h) + ", which is no block shape (2x1, 1x2, 3x1 or 1x3)";
    }
    // The size is subtracted from the board side instead of added to the position, so a huge x or
    // y cannot overflow. On a board 6 wide, a block 3 wide may start at x 3 at most.
    if (b.x < 0 || b.y < 0 || b.x > level.width - b.w || b.y > level.height - b.h) {
      return name + " at " + cellText(b.x, b.y) + " of size " + sizeText(b.w, b.h) + " does not fit on the " +
             sizeText(level.width, level.height) + " board";
    }
  }

  // Holds for each cell the index of the block covering it, or -1 while free, row by row: on a
  // board 6 wide, cell (2,1) is entry 1 * 6 + 2 = 8.
  std::vector<int> owner(size_t(level.width) * size_t(level.height), -1);
  for (size_t i = 0; i < level.blocks.size(); ++i) {
    const Block& b = level.blocks[i];
    for (int dy = 0; dy < b.h; ++dy) {
      for (int dx = 0; dx < b.w; ++dx) {
        int& cell = owner[size_t(b.y + dy) * size_t(level.width) + size_t(b.x + dx)];
        if (cell >= 0) {
          return "block " + std::to_string(i) + " overlaps block " + std::to_string(cell) + " at cell " +
                 cellText(b.x + dx, b.y + dy);
        }
        cell = int(i);
      }
    }
  }

  if (level.exitY != red.y) {
    return "exit " + cellText(level.exitX, level.exitY) + " is not on the red block's row " + std::to_string(red.y);
  }
  const int goal = goalColumn(level);
  // The red block covers two columns, so its left cell can be at width - 2 at most. With width 6
  // the goal is 0..4 and the exit x 2..6, where 6 lies one column past the board.
  if (goal < 0 || goal > level.width - 2) {
    return "exit " + cellText(level.exitX, level.exitY) +
           " puts the red block's goal off the board (exit x must be 2.." + std::to_string(level.width) + ")";
  }
  return std::nullopt;
}

}  // namespace puzzle
