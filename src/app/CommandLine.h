#pragma once
// The game's command line. A bad value gets one short line on stderr naming
// the option and what it takes ("--difficulty must be 0..4"); --help and
// --version print and stop.
#include "Options.h"

#include <optional>
#include <string>

// Fills `options` from argv. Returns the exit code when the program should
// stop at once (after --help, --version or a bad value), nothing when it runs.
std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& options, const std::string& version);

// The line refusing a --level outside the `count` levels of `difficulty`.
std::string levelRangeMessage(int count, int difficulty);
