/*
 * Caches exploration results under two keys, one that keeps the block order and one that ignores
 * it after the first block. A lookup tries the exact key first and uses the other only where order
 * cannot change the answer; remember fills both maps.
 */
#include "puzzle/ExploredLayouts.h"

#include "puzzle/Board.h"

#include <algorithm>
#include <array>
#include <vector>

namespace puzzle {
namespace {

// A block as four bytes; a generated board is far smaller than 256 cells a side.
std::array<char, 4> bytesOf(const Block& block) { return {char(block.x), char(block.y), char(block.w), char(block.h)}; }

// Holds neither board size, exit nor state limit, so one cache must serve only layouts that share
// them.
std::string layoutKey(const Level& level) {
  std::string key;
  key.reserve(level.blocks.size() * 4);
  for (const Block& block : level.blocks) key.append(bytesOf(block).data(), 4);
  return key;
}

// The red block first, the others in a fixed order whatever their order in the level.
std::string blocksKey(const Level& level) {
  if (level.blocks.empty()) return {};
  std::vector<std::array<char, 4>> others;
  others.reserve(level.blocks.size() - 1);
  for (size_t i = 1; i < level.blocks.size(); ++i) others.push_back(bytesOf(level.blocks[i]));
  std::sort(others.begin(), others.end());
  std::string key(bytesOf(level.blocks[0]).data(), 4);
  for (const auto& block : others) key.append(block.data(), 4);
  return key;
}

template <typename Map>
const FarthestState* lookUp(const Map& map, const std::string& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

std::optional<FarthestState> ExploredLayouts::known(const Level& level) const {
  if (const FarthestState* same = lookUp(byLayout_, layoutKey(level))) return *same;
  const FarthestState* same = sameBlocks(level);
  // Equal counts mean the level's own position is among the hardest, so it can stand in for the
  // positions the summary lacks.
  if (!same || !same->complete || !same->solvable || same->startMoves != same->moves) return std::nullopt;
  FarthestState found = *same;
  found.positions = Board(level).start();
  return found;
}

// The pointer leads into the map, and a later remember for the same blocks overwrites what it
// shows.
const FarthestState* ExploredLayouts::sameBlocks(const Level& level) const {
  return lookUp(byBlocks_, blocksKey(level));
}

void ExploredLayouts::remember(const Level& level, const FarthestState& found) {
  byLayout_.insert_or_assign(layoutKey(level), found);
  FarthestState summary = found;
  summary.positions.clear();
  byBlocks_.insert_or_assign(blocksKey(level), summary);
  if (found.complete && found.solvable) {
    // Seen from its hardest position, the layout starts at the maximum: an exploration with
    // startMoves 12 and moves 20 is filed there as 20 and 20, which lets known answer for it in
    // any block order.
    summary.startMoves = found.moves;
    byBlocks_.insert_or_assign(blocksKey(Board(level).levelAt(found.positions)), summary);
  }
}

}  // namespace puzzle
