#pragma once
// Seeded level generation. One attempt lays out random blocks, optionally
// changes the layout step by step while that makes it harder (or brings it
// nearer a wanted range), then takes the position farthest from any goal among
// those reachable from the layout and drops every block that is not needed.
// The same options and seed always give the same levels.
#include "puzzle/Level.h"
#include "puzzle/Random.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace puzzle {

struct GeneratorOptions {
  uint64_t seed = 1;
  int width = 6;
  int height = 6;
  int redRow = -1;      // row of the red block; negative: height / 2
  int minMoves = 1;     // wanted range of the minimum number of moves
  int maxMoves = 99;
  int minBlocks = 4;    // blocks besides the red one in the first layout
  int maxBlocks = 12;
  int climbSteps = 0;   // layout changes tried per attempt
  int longPercent = 30; // share of three-cell blocks among new blocks
  size_t maxStates = 4'000'000;  // exploration limit per layout
};

struct GeneratedLevel {
  Level level;
  int moves = 0;
};

// One attempt; nothing when the attempt found no solvable layout.
std::optional<GeneratedLevel> generateCandidate(Random& random, const GeneratorOptions& options);

// The attempt numbered `attempt` of a run: its own random stream, so attempts
// can run in any order or in parallel with the same results.
std::optional<GeneratedLevel> generateAttempt(const GeneratorOptions& options, uint64_t attempt);

// `count` levels within the wanted range, no two the same puzzle, from attempts
// 0, 1, 2, ... (at most `maxAttempts`), run on `threads` threads (0: all cores).
// The result is ordered by moves, then by attempt.
std::vector<GeneratedLevel> generateLevels(const GeneratorOptions& options, int count,
                                           uint64_t maxAttempts, unsigned threads = 0);

}  // namespace puzzle
