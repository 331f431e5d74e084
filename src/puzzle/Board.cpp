/*
 * Splits a level into what never changes, one lane per block, and what does, one coordinate per
 * block. The constructor fills both in the level's block order, and the other methods combine the
 * lanes with positions from the caller, so entry i must belong to block i.
 */
#include "puzzle/Board.h"

namespace puzzle {

Board::Board(const Level& level)
    : width_(level.width), height_(level.height), exitX_(level.exitX), exitY_(level.exitY), goal_(goalColumn(level)) {
  lanes_.reserve(level.blocks.size());
  start_.reserve(level.blocks.size());
  for (const Block& b : level.blocks) {
    Lane lane;
    lane.vertical = isVertical(b);
    lane.fixed = lane.vertical ? b.x : b.y;
    lane.length = blockLength(b);
    // On a lane of 6 cells, a block of length 2 gets 4 and then covers cells 4 and 5.
    lane.maxPos = (lane.vertical ? height_ : width_) - lane.length;
    lanes_.push_back(lane);
    start_.push_back(lane.vertical ? b.y : b.x);
  }
}

Block Board::blockAt(int index, int position) const {
  const Lane& lane = lanes_[size_t(index)];
  if (lane.vertical) return Block{lane.fixed, position, 1, lane.length};
  return Block{position, lane.fixed, lane.length, 1};
}

Level Board::levelAt(const Positions& positions) const {
  Level level;
  level.width = width_;
  level.height = height_;
  level.exitX = exitX_;
  level.exitY = exitY_;
  level.blocks.reserve(lanes_.size());
  for (size_t i = 0; i < lanes_.size(); ++i) level.blocks.push_back(blockAt(int(i), positions[i]));
  return level;
}

std::vector<Move> Board::legalMoves(const Positions& positions) const {
  std::vector<char> taken(size_t(width_) * size_t(height_), 0);
  auto cell = [&](const Lane& lane, int along) -> char& {
    const int x = lane.vertical ? lane.fixed : along;
    const int y = lane.vertical ? along : lane.fixed;
    return taken[size_t(y) * size_t(width_) + size_t(x)];
  };
  for (size_t i = 0; i < lanes_.size(); ++i) {
    for (int k = 0; k < lanes_[i].length; ++k) cell(lanes_[i], positions[i] + k) = 1;
  }

  std::vector<Move> moves;
  for (size_t i = 0; i < lanes_.size(); ++i) {
    const Lane& lane = lanes_[i];
    const int p = positions[i];
    // The first taken cell ends the run, since a block cannot jump another.
    for (int c = p - 1; c >= 0 && !cell(lane, c); --c) moves.push_back({int(i), p, c});
    // Here the far end enters the new cell: length 2 going from 1 to 2 tests cell 3. The maxPos
    // bound keeps that cell on the board.
    for (int c = p + 1; c <= lane.maxPos && !cell(lane, c + lane.length - 1); ++c) {
      moves.push_back({int(i), p, c});
    }
  }
  return moves;
}

}  // namespace puzzle
