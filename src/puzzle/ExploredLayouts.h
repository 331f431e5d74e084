#pragma once
// What the explorations of one generator attempt found, by layout. The climb
// tries many layouts near its best one and often meets a layout again: the
// same block taken out of an unchanged best twice, or a block taken out and
// put back where it was. An exploration depends on nothing but its layout and
// its state limit, so a layout met again needs none:
// - the same blocks in the same order give the same whole result;
// - the same blocks in another order reach the same positions, so whether
//   the exploration stops at the limit is the same and, when it does not,
//   whether the layout is solvable and the moves of its hardest position;
//   which of the hardest positions comes first can differ (the order of the
//   blocks is the order of the slides tried), and so can all of a stopped
//   exploration's findings.
#include "puzzle/FarthestState.h"
#include "puzzle/Level.h"

#include <string>
#include <unordered_map>

namespace puzzle {

class ExploredLayouts {
 public:
  // The result of exactly this layout, if it was explored.
  const FarthestState* sameLayout(const Level& level) const;
  // The result of a layout with the same blocks in some order, without its
  // positions; if any was explored.
  const FarthestState* sameBlocks(const Level& level) const;
  void remember(const Level& level, const FarthestState& found);

 private:
  std::unordered_map<std::string, FarthestState> byLayout_;
  std::unordered_map<std::string, FarthestState> byBlocks_;
};

}  // namespace puzzle
