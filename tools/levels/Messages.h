#pragma once
// The tool's own messages: one line each on standard error, apart from the
// answers it writes to standard output.
#include <iostream>
#include <string_view>

namespace levels {

inline void error(std::string_view text) { std::cerr << "slidora-levels: error: " << text << '\n'; }
inline void info(std::string_view text) { std::cerr << "slidora-levels: " << text << '\n'; }

}  // namespace levels
