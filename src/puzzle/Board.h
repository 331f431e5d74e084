#pragma once
// The moving parts of a sound level: every block slides along one lane (its
// row or column), so a position of the whole board is one number per block,
// the block's lowest-left coordinate along its axis. This is the plain,
// readable form of the rules; the search engine keeps a packed copy of them.
#include "puzzle/Level.h"

#include <vector>

namespace puzzle {

struct Lane {
  bool vertical = false;
  int fixed = 0;   // the row of a horizontal block, the column of a vertical one
  int length = 0;  // cells covered along the axis
  int maxPos = 0;  // last coordinate the block's lowest-left cell can take
};

struct Move {
  int block = 0;
  int from = 0;
  int to = 0;
};

// One board position: the lowest-left coordinate of every block along its axis.
using Positions = std::vector<int>;

class Board {
 public:
  // `level` must have passed `findLevelProblem`.
  explicit Board(const Level& level);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Lane>& lanes() const { return lanes_; }
  const Positions& start() const { return start_; }
  // The red block's goal column (block 0 is the red block).
  int goal() const { return goal_; }
  int exitX() const { return exitX_; }
  int exitY() const { return exitY_; }

  bool isGoal(const Positions& positions) const { return positions[0] == goal_; }

  // Every slide of one block by one or more free cells, limited like the game's
  // drag: over free cells only and never past the board's edge.
  std::vector<Move> legalMoves(const Positions& positions) const;

  Block blockAt(int index, int position) const;
  // The level with its blocks at `positions` (same order, same exit).
  Level levelAt(const Positions& positions) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int exitX_ = 0;
  int exitY_ = 0;
  int goal_ = 0;
  std::vector<Lane> lanes_;
  Positions start_;
};

}  // namespace puzzle
