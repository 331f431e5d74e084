#pragma once
// Writes a level as one pack line in the game's record layout, with the
// minimum number of moves stored under "s" as {"moves": N}.
#include "puzzle/Level.h"

#include <string>

namespace levels {

std::string recordLine(const puzzle::Level& level, int moves);

}  // namespace levels
