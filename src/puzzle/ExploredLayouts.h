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
//   exploration's findings;
// - except when the layout's own position is one of the hardest: it is the
//   first position explored, so it comes first in any order.
// A finished exploration also tells about its hardest position's layout: the
// same positions are reachable from it, and it is one of the hardest.
#include "puzzle/FarthestState.h"
#include "puzzle/Level.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace puzzle {

class ExploredLayouts {
 public:
  // What exploring `level` would find, when earlier explorations tell it all.
  std::optional<FarthestState> known(const Level& level) const;
  // What an exploration of the same blocks in some order found, without its
  // positions (see above for what holds for every order); if any.
  const FarthestState* sameBlocks(const Level& level) const;
  // `found` is what exploring `level` found.
  void remember(const Level& level, const FarthestState& found);

 private:
  std::unordered_map<std::string, FarthestState> byLayout_;
  std::unordered_map<std::string, FarthestState> byBlocks_;
};

}  // namespace puzzle
