#include "puzzle/ExploredLayouts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace puzzle {
namespace {

// A block as four bytes; a generated board is far smaller than 256 cells a side.
std::array<char, 4> bytesOf(const Block& block) { return {char(block.x), char(block.y), char(block.w), char(block.h)}; }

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

const FarthestState* ExploredLayouts::sameLayout(const Level& level) const {
  return lookUp(byLayout_, layoutKey(level));
}

const FarthestState* ExploredLayouts::sameBlocks(const Level& level) const {
  return lookUp(byBlocks_, blocksKey(level));
}

void ExploredLayouts::remember(const Level& level, const FarthestState& found) {
  byLayout_.insert_or_assign(layoutKey(level), found);
  FarthestState summary = found;
  summary.positions.clear();
  byBlocks_.insert_or_assign(blocksKey(level), std::move(summary));
}

}  // namespace puzzle
