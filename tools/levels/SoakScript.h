#pragma once
// Writes the script of a soak: every level of a pack played by the solver's
// solution through real drags, through the screens a player uses, with the
// stored progress checked after each level.
#include <iosfwd>
#include <string>
#include <vector>

namespace levels {

// The script for the levels of one difficulty (the record lines of its pack,
// in order); false with a message when a line has no solution.
bool writeSoakScript(int difficulty, const std::vector<std::string>& lines, std::ostream& out,
                     std::string* error);

}  // namespace levels
