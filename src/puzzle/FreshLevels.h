#pragma once
// Levels the game makes on the device: one proven level of a difficulty's
// band from a seed. Attempts 0, 1, 2, ... of the seed run in order; each has
// its own random stream, aims at a move count of the band drawn from that
// stream, and its level is kept only when it passes LevelProof. The first
// attempt that passes gives the level, so a seed gives the same level on
// every machine, compiler and in the browser: every choice is made with the
// integer generator of Random.h, never with floating point, the platform's
// random source or the standard library's distributions.
//
// The search is cut into steps of one exploration or one proof search each,
// so that it can run on a worker thread or a slice of each frame:
//
//   FreshLevelSearch search(difficulty, seed);
//   while (!search.step()) {}
//   if (search.level()) play(*search.level());
#include "puzzle/Generator.h"
#include "puzzle/LevelProof.h"
#include "puzzle/MoveBands.h"

#include <cstdint>
#include <optional>
#include <string>

namespace puzzle {

struct FreshLevel {
  Level level;
  int moves = 0;
  int difficulty = 0;
  uint64_t seed = 0;
  uint64_t attempt = 0;  // the attempt of the seed that made it
};

// A search gives up after this many attempts (none has come near it: a band
// takes a few attempts on average).
inline constexpr uint64_t kFreshLevelAttempts = 400;

// The generator settings of attempt `attempt` of a seed for a difficulty: the
// move count aimed at is drawn from the attempt's own stream.
GeneratorOptions freshLevelOptions(int difficulty, uint64_t seed, uint64_t attempt);

class FreshLevelSearch {
 public:
  FreshLevelSearch(int difficulty, uint64_t seed, uint64_t maxAttempts = kFreshLevelAttempts);
  // Does the next step; true once a level is found or the attempts ran out.
  bool step();
  bool finished() const { return finished_; }
  // The proven level, once found.
  const std::optional<FreshLevel>& level() const { return found_; }
  uint64_t attemptsMade() const { return attempt_; }
  // Attempts whose level was in the band but failed its proof (with the last reason).
  int failedProofs() const { return failedProofs_; }
  const std::string& lastProblem() const { return lastProblem_; }

 private:
  void startAttempt();

  int difficulty_;
  uint64_t seed_;
  uint64_t maxAttempts_;
  MoveBand band_;
  uint64_t attempt_ = 0;
  std::optional<CandidateBuilder> builder_;
  std::optional<GeneratedLevel> candidate_;
  std::optional<LevelProof> proof_;
  std::optional<FreshLevel> found_;
  bool finished_ = false;
  int failedProofs_ = 0;
  std::string lastProblem_;
};

// The whole search at once; nothing when every attempt failed.
std::optional<FreshLevel> makeFreshLevel(int difficulty, uint64_t seed, uint64_t maxAttempts = kFreshLevelAttempts);

// The seed of endless level `index` (counted from 0) of a difficulty in a run
// seeded with `seed`.
uint64_t endlessSeed(uint64_t seed, int difficulty, uint64_t index);

}  // namespace puzzle
