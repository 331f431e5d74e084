#pragma once
// Two records describe the same puzzle when they differ only in the order of
// the blocks after the red one, or when one is the other mirrored top to
// bottom. The identity is a text that is equal exactly for such records.
#include "puzzle/Level.h"

#include <string>

namespace puzzle {

Level mirroredTopToBottom(const Level& level);

std::string puzzleIdentity(const Level& level);

}  // namespace puzzle
