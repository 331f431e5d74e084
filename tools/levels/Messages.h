#pragma once
// The tool's own messages: one line each on standard error, apart from the
// answers it writes to standard output. Messages quote pack files and their
// names, so they are written as valid UTF-8 whatever bytes those hold.
#include "puzzle/Record.h"

#include <iostream>
#include <string_view>

namespace levels {

inline void error(std::string_view text) { std::cerr << "slidora-levels: error: " << puzzle::printableText(text) << '\n'; }
inline void info(std::string_view text) { std::cerr << "slidora-levels: " << puzzle::printableText(text) << '\n'; }

}  // namespace levels
