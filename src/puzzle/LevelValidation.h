#pragma once
// Checks that a level can be played and solved: a sane board size, a red 2x1
// block first, every block of a real shape, on the board and apart from the
// others, and the exit on the red block's row with its goal on the board.
#include "puzzle/Level.h"

#include <optional>
#include <string>

namespace puzzle {

// The first problem found, as text for a person; nothing when the level is sound.
std::optional<std::string> findLevelProblem(const Level& level);

}  // namespace puzzle
