#pragma once
// Writes the script of a soak: every level of a pack played by the solver's
// solution through real drags, through the screens a player uses, with the
// stored progress checked after each level.
#include <iosfwd>
#include <string>
#include <vector>

namespace levels {

// The script for the levels of one difficulty (the record lines of its pack,
// in order) from level `first` (1-based) on, on a store where `passed`
// levels of the difficulty are passed already; false with a message when a
// line has no solution.
bool writeSoakScript(int difficulty, const std::vector<std::string>& lines, std::ostream& out,
                     std::string* error, int first = 1, int passed = 0);

// The script for every pack at once (packs[d] is difficulty d), in one game
// process from launch: main menu, level selection, each difficulty's levels
// through the win panel's Next, and back to level selection after its last.
bool writeFullSoakScript(const std::vector<std::vector<std::string>>& packs, std::ostream& out, std::string* error);

}  // namespace levels
