#pragma once
// Small helpers for writing levels in tests.
#include "puzzle/Board.h"
#include "puzzle/Level.h"
#include "puzzle/Solver.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace puzzle::testing {

// A board with the exit on the right edge of the red block's row (block 0).
inline Level level(int width, int height, std::initializer_list<Block> blocks) {
  Level made;
  made.width = width;
  made.height = height;
  made.blocks = blocks;
  made.exitX = width;
  made.exitY = made.blocks.empty() ? 0 : made.blocks[0].y;
  return made;
}

struct Replayed {
  Positions end;
  std::vector<int> movesOf;  // steps taken by each block, by index
};

// Plays `steps` on the level with the plain rules; nothing when a step names
// no block or is not a legal slide.
inline std::optional<Replayed> replay(const Level& start, const std::vector<Step>& steps) {
  const Board board(start);
  Replayed played{board.start(), std::vector<int>(start.blocks.size(), 0)};
  for (const Step& step : steps) {
    int moved = -1;
    for (size_t i = 0; i < played.end.size(); ++i) {
      const Block b = board.blockAt(int(i), played.end[i]);
      if (b.x == step.x && b.y == step.y) moved = int(i);
    }
    if (moved < 0) return std::nullopt;
    bool legal = false;
    for (const Move& move : board.legalMoves(played.end)) {
      legal = legal || (move.block == moved && move.to - move.from == step.d);
    }
    if (!legal) return std::nullopt;
    played.end[size_t(moved)] += step.d;
    ++played.movesOf[size_t(moved)];
  }
  return played;
}

}  // namespace puzzle::testing
