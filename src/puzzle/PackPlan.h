#pragma once
// The plan of the shipped level packs: how many moves each of the 250 levels
// should need, how the generator is tuned for each move count, and the build
// that fills the plan with generated levels. The same seed gives the same
// packs on any machine and with any number of threads.
#include "puzzle/Generator.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace puzzle {

inline constexpr int kPackCount = 5;
inline constexpr int kLevelsPerPack = 50;

struct PackPlan {
  // Per pack, the exact minimum of each of its first levels, never falling.
  std::vector<std::vector<int>> exactMoves;
  // The last pack ends with the `hardestCount` hardest of `hardestCandidates`
  // levels that need at least `hardestMinMoves` moves, easiest first.
  int hardestCount = 0;
  int hardestCandidates = 0;
  int hardestMinMoves = 0;
};

// Difficulty 0 from 1 move (the red block alone) to 10, then 10-18, 18-26,
// 26-34, and 34-39 followed by the ten hardest levels found at 42 or more.
PackPlan shippedPackPlan();

// Generator settings for levels of `minMoves`..`maxMoves` on a 6x6 board.
GeneratorOptions generatorOptionsForMoves(int minMoves, int maxMoves, uint64_t seed);

struct PackBuildOptions {
  uint64_t seed = 1;
  unsigned threads = 0;
  uint64_t maxAttemptsPerMoveCount = 200'000;
  std::function<void(std::string_view)> progress;  // optional progress lines
};

struct PackBuild {
  bool ok = false;
  std::string error;
  std::vector<std::vector<GeneratedLevel>> packs;
};

PackBuild buildPacks(const PackPlan& plan, const PackBuildOptions& options);

}  // namespace puzzle
