/*
 * Reduces a level to a text that ignores block order after the first and top-to-bottom mirroring,
 * so equal puzzles can be found by comparing strings.
 */
#include "puzzle/PuzzleIdentity.h"

#include <algorithm>
#include <tuple>

namespace puzzle {
namespace {

// The red block stays first: which block is red is part of the puzzle.
std::string orderedText(const Level& level) {
  std::vector<Block> others;
  if (!level.blocks.empty()) others.assign(level.blocks.begin() + 1, level.blocks.end());
  // All four fields take part, so only identical blocks tie and the input order cannot show.
  std::sort(others.begin(), others.end(),
            [](const Block& a, const Block& b) { return std::tie(a.y, a.x, a.w, a.h) < std::tie(b.y, b.x, b.w, b.h); });
  std::string text = std::to_string(level.width) + "x" + std::to_string(level.height) + " e" +
                     std::to_string(level.exitX) + "," + std::to_string(level.exitY);
  auto add = [&](const Block& b) {
    text +=
        " " + std::to_string(b.x) + "," + std::to_string(b.y) + "," + std::to_string(b.w) + "," + std::to_string(b.h);
  };
  if (!level.blocks.empty()) add(level.blocks[0]);
  for (const Block& b : others) add(b);
  return text;
}

}  // namespace

Level mirroredTopToBottom(const Level& level) {
  Level mirrored = level;
  // With height 6, a block at y 1 of height 2 moves to 6 - 1 - 2 = 3.
  for (Block& b : mirrored.blocks) b.y = level.height - b.y - b.h;
  mirrored.exitY = level.height - 1 - level.exitY;
  return mirrored;
}

std::string puzzleIdentity(const Level& level) {
  // Mirroring twice restores the level, so both versions compare the same two texts and pick the
  // same smaller one.
  return std::min(orderedText(level), orderedText(mirroredTopToBottom(level)));
}

}  // namespace puzzle
