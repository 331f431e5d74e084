#pragma once
// Seeded level generation. One attempt lays out random blocks, optionally
// changes the layout step by step while that makes it harder (or brings it
// nearer a wanted range), then takes the position farthest from any goal among
// those reachable from the layout and drops every block that is not needed.
// The same options and seed always give the same levels.
#include "puzzle/ExploredLayouts.h"
#include "puzzle/FarthestState.h"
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
  int redRow = -1;   // row of the red block; negative: height / 2
  int minMoves = 1;  // wanted range of the minimum number of moves
  int maxMoves = 99;
  int minBlocks = 4;  // blocks besides the red one in the first layout
  int maxBlocks = 12;
  int climbSteps = 0;            // layout changes tried per attempt
  int longPercent = 30;          // share of three-cell blocks among new blocks
  size_t maxStates = 4'000'000;  // exploration limit per layout
  // Exploration limit while the layout is being changed; 0: maxStates. A low
  // limit rejects wide-open layouts early: they are slow to explore and their
  // hardest positions are easy.
  size_t climbMaxStates = 0;
};

struct GeneratedLevel {
  Level level;
  int moves = 0;
};

// One attempt cut into steps of one search each (the first layout, each
// layout change tried, each block's search for dropping needless blocks and
// the exploration after each round of dropping), so that a caller can spread
// it over frames. Gives the same level as generateCandidate
// with the same random stream.
class CandidateBuilder {
 public:
  CandidateBuilder(Random random, const GeneratorOptions& options);
  // Does the next step; true once the attempt is finished.
  bool step();
  // The attempt's level once finished; nothing before, or when it found no
  // solvable layout.
  std::optional<GeneratedLevel> take();
  const Random& random() const { return random_; }

 private:
  enum class Phase { Layout, Climb, Prune, Done };
  // The trial's exploration, or nothing when an earlier one of the same
  // blocks shows it cannot beat the best.
  std::optional<FarthestState> exploreTrial(const Level& trial);
  void startPruneRound();
  size_t climbLimit() const { return options_.climbMaxStates > 0 ? options_.climbMaxStates : options_.maxStates; }
  Random random_;
  GeneratorOptions options_;
  Phase phase_ = Phase::Layout;
  Level layout_;
  FarthestState best_;
  ExploredLayouts explored_;
  int climbed_ = 0;
  int pruneRounds_ = 0;
  Level pruned_;           // the level of the round of dropping under way
  size_t pruneBlock_ = 0;  // the block it asks about next; 0: the round is over
  std::optional<GeneratedLevel> result_;
};

// One attempt; nothing when the attempt found no solvable layout.
std::optional<GeneratedLevel> generateCandidate(Random& random, const GeneratorOptions& options);

// The attempt numbered `attempt` of a run: its own random stream, so attempts
// can run in any order or in parallel with the same results.
std::optional<GeneratedLevel> generateAttempt(const GeneratorOptions& options, uint64_t attempt);

// `count` levels within the wanted range, no two the same puzzle, from attempts
// 0, 1, 2, ... (at most `maxAttempts`), run on `threads` threads (0: all cores).
// The result is ordered by moves, then by attempt.
std::vector<GeneratedLevel> generateLevels(const GeneratorOptions& options, int count, uint64_t maxAttempts,
                                           unsigned threads = 0);

}  // namespace puzzle
