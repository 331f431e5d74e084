#pragma once
// The subcommands of slidora-levels, each reading and writing streams and
// files around the puzzle library, so that main only parses options.
// Problems and progress go to the engine's log (standard error).
#include "puzzle/Generator.h"
#include "puzzle/Solver.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace levels {

// One JSON answer per record line of `in`; a last empty line is skipped.
// Returns 0, or 1 when some line was not a sound level.
int runSolve(std::istream& in, std::ostream& out, const puzzle::SolveOptions& options);

struct CheckOptions {
  std::vector<std::string> files;
  std::optional<int> minMoves;  // override the range taken from the file name
  std::optional<int> maxMoves;
  int levels = 50;
  unsigned threads = 0;
  double memoryGib = 8;  // shared by all the searches
};

// Prints a summary per pack and returns 0, or prints the first problem and returns 1.
int runCheck(const CheckOptions& options, std::ostream& out);

// Prints `count` generated record lines.
int runGenerate(const puzzle::GeneratorOptions& options, int count, uint64_t maxAttempts, unsigned threads,
                std::ostream& out);

// Prints the soak script of one pack (see SoakScript.h).
// Prints the one script that plays all five packs of DIR from launch.
int runFullSoakScript(const std::string& dir, std::ostream& out);
int runSoakScript(const std::string& packFile, int difficulty, int first, int passed, std::ostream& out);

// Prints the daily puzzle of a date given as YYYY-MM-DD; 1 for a date that
// is not one, or (never seen) when no attempt passed its proof.
int runDaily(const std::string& date, std::ostream& out);

// Prints `count` endless levels of a difficulty from a seed, made `threads`
// at a time; the same options print the same levels.
int runEndless(int difficulty, uint64_t seed, int count, unsigned threads, std::ostream& out);

// Writes the five shipped packs as <dir>/0.txt .. 4.txt.
int runGeneratePacks(const std::string& dir, uint64_t seed, unsigned threads);

}  // namespace levels
