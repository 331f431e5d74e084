#pragma once
// Turns a level record (one JSON object per line) into a `Level`. Stricter
// than the game's reader on purpose: a tool must say what is wrong with a
// record instead of reading a missing or broken number as 0.
#include "puzzle/Record.h"
#include "puzzle/Level.h"

#include <optional>
#include <string>
#include <string_view>

namespace puzzle {

// Reads "w", "h", "b" (absent: no blocks) and "e" of a parsed record; only the
// types are checked here, the layout by `findLevelProblem`.
std::optional<Level> levelFromJson(const Record& record, std::string* error);

// Parses, reads and validates one record line.
std::optional<Level> readLevel(std::string_view line, std::string* error);

}  // namespace puzzle
