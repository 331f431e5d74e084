/*
 * Turns one hand-edited record into a list of pieces and, as a side effect, writes the board size
 * and exit into GameData. The geometry is zeroed first and set only once it has passed its checks,
 * so a rejected record does not leave the previous level's size behind. Blocks are then typed,
 * tested against the cells taken so far and appended in record order. The first refused block ends
 * the list, which keeps each piece's index equal to its index in the record; the board derives
 * block types from that index again.
 */
#include "board/LevelReader.h"

#include "board/BlockTypes.h"
#include "board/BoardLimits.h"
#include "platform/Log.h"
#include "puzzle/Record.h"
#include "state/GameData.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Exit cells lie just outside the board; anything this far away is a typing
// slip, and clamping keeps the float conversion defined.
constexpr double kExitReach = 2.0 * BoardLimits::maxSide;

float readExitCoordinate(const platform::Json& exit, std::string_view key, std::string_view origin) {
  const platform::Json value = exit[key];
  if (!value.isNull() && !value.isNumber())
    platform::log::warn("{}: exit \"{}\" is not a number; read as 0", origin, key);
  const double v = value.asDouble();
  // The finite test is needed besides the range test: a NaN compares false with everything and
  // would pass as within reach. Infinities and NaN become 0, while finite values are clamped to
  // the nearer limit.
  if (!std::isfinite(v) || std::abs(v) > kExitReach) {
    const double kept = std::isfinite(v) ? std::clamp(v, -kExitReach, kExitReach) : 0.0;
    platform::log::warn("{}: exit \"{}\" = {} is far off the board; read as {}", origin, key, v, kept);
    return float(kept);
  }
  return float(v);
}

// The cells of the blocks accepted so far, to find overlaps.
class Occupancy {
 public:
  // Both sides must already be validated as positive, because a negative one would turn into a
  // huge size_t here.
  Occupancy(int32_t width, int32_t height)
      : width_(width), height_(height), owner_(size_t(width) * size_t(height), -1) {}

  // Coordinates are 64-bit so that a column near the int32_t maximum plus a block's length cannot
  // overflow before it is compared.
  bool onBoard(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Row by row: on a board 6 wide, cell (2, 1) is element 1 * 6 + 2 = 8. There is no range check,
  // so onBoard must have accepted the cell first.
  int32_t& owner(int64_t x, int64_t y) { return owner_[size_t(y) * size_t(width_) + size_t(x)]; }

 private:
  int32_t width_;
  int32_t height_;
  std::vector<int32_t> owner_;  // index of the block on each cell, -1 when free
};

// Accepts a block when its whole footprint is on the board and free; marks
// its cells then. Logs the reason and returns false otherwise.
bool place(Occupancy& cells, const Piece& piece, int32_t type, size_t index, std::string_view origin) {
  const BlockTypes::Footprint shape = BlockTypes::footprintOf(type);
  std::vector<std::pair<int64_t, int64_t>> covered;
  // For example, a type 3 block at (4, 5) on a 6 x 6 board covers (4, 5) and (4, 6); row 6 is
  // outside, so the block is refused.
  for (int32_t i = 0; i < shape.length; ++i) {
    const int64_t x = int64_t(piece._x) + (shape.horizontal ? i : 0);
    const int64_t y = int64_t(piece._y) + (shape.horizontal ? 0 : i);
    if (!cells.onBoard(x, y)) {
      platform::log::error(
          "{}: block {} (type {} at {}, {}) reaches beyond the board; "
          "the board stops before it",
          origin, index, type, piece._x, piece._y);
      return false;
    }
    if (const int32_t other = cells.owner(x, y); other >= 0) {
      platform::log::error(
          "{}: block {} (type {} at {}, {}) overlaps block {} at cell ({}, {}); "
          "the board stops before it",
          origin, index, type, piece._x, piece._y, other, x, y);
      return false;
    }
    covered.emplace_back(x, y);
  }
  // Cells are marked only after the whole footprint has passed, so a refused block leaves no
  // marks.
  for (const auto& [x, y] : covered) cells.owner(x, y) = int32_t(index);
  return true;
}

}  // namespace

int32_t LevelReader::readWholeNumber(const platform::Json& object, std::string_view key, std::string_view origin) {
  const puzzle::LenientWhole read = puzzle::readWholeLenient(object.tree(), key);
  if (!read.problem.empty()) platform::log::warn("{}: {}", origin, read.problem);
  return read.value;
}

LevelEntity LevelReader::getPuzzle(platform::Json& levelData, std::string_view origin) {
  LevelEntity level;
  GameData& game = GameData::getInstance();
  // This overwrites the caller's record too, since levelData is a reference.
  if (game.isTesting) levelData = game.testData;

  game.blockSizex = 0;
  game.blockSizey = 0;
  game.exitPos = {0, 0, 0};
  if (!levelData.isObject()) {
    platform::log::error("{}: not a JSON object; the board stays empty", origin);
    return level;
  }
  // The fewest moves the level needs, when its record says so.
  level.minMoves = std::max(0, readWholeNumber(levelData["s"], "moves", origin));

  const int32_t width = readWholeNumber(levelData, "w", origin);
  const int32_t height = readWholeNumber(levelData, "h", origin);
  // Must come before Occupancy is constructed, which allocates width times height entries.
  if (!BoardLimits::isValidSide(width) || !BoardLimits::isValidSide(height)) {
    platform::log::error("{}: board size {} x {} is outside 1 to {}; the board stays empty", origin, width, height,
                         BoardLimits::maxSide);
    return level;
  }
  game.blockSizex = width;
  game.blockSizey = height;

  const platform::Json exit = levelData["e"];
  if (!exit.isNull() && !exit.isObject()) platform::log::warn("{}: \"e\" is not an object; exit at (0, 0)", origin);
  game.exitPos = {readExitCoordinate(exit, "x", origin), readExitCoordinate(exit, "y", origin), 0};

  const platform::Json blocks = levelData["b"];
  // From here on the size and exit are already set, so a bad "b" gives an empty board of the right
  // size rather than a 0 x 0 one.
  if (!blocks.isNull() && !blocks.isArray()) {
    platform::log::error("{}: \"b\" is not an array; the board has no blocks", origin);
    return level;
  }

  Occupancy cells(width, height);
  for (size_t i = 0; i < blocks.count(); ++i) {
    const platform::Json block = blocks[i];
    const std::string where = std::string(origin) + " block " + std::to_string(i);
    if (!block.isObject()) {
      platform::log::error("{}: not a JSON object; the board stops before it", where);
      // Stops instead of skipping: if block 0 were skipped, block 1 would become piece 0 and could
      // be taken for the red block.
      break;
    }
    Piece piece;
    piece._x = readWholeNumber(block, "x", where);
    piece._y = readWholeNumber(block, "y", where);
    piece._w = readWholeNumber(block, "w", where);
    piece._h = readWholeNumber(block, "h", where);

    const int32_t type = BlockTypes::typeOf(piece._w, piece._h, i);
    const BlockTypes::Size size = BlockTypes::sizeOf(type);
    // A 2 x 2 block gets type 2, whose size is 2 x 1, so the mismatch is reported here. The piece
    // keeps its written size, and typeOf gives type 2 for it again during the build.
    if (size.w != piece._w || size.h != piece._h)
      platform::log::warn("{}: size {} x {} is no block type; taken as type 2 (2 x 1)", where, piece._w, piece._h);
    if (i == 0 && type != BlockTypes::red)
      platform::log::warn("{}: the first block is not 2 x 1, so the level has no red block", origin);
    if (!place(cells, piece, type, i, origin)) break;
    level.pieces.push_back(piece);
  }
  return level;
}
