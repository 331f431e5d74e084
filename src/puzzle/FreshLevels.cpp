#include "puzzle/FreshLevels.h"

#include "puzzle/Random.h"

#include <algorithm>
#include <array>
#include <utility>

namespace puzzle {
namespace {

// How each band's attempts are tuned: the move counts the climb aims at (the
// band's upper part, so that a level is rarely one of the band's easiest, but
// not its very top, which few layouts reach), the blocks of the first layout,
// the layout changes tried, the share of three-cell blocks and the
// exploration limit while climbing. Fuller boards with more long blocks box
// the red block in sooner; the limit drops wide-open layouts early, as they
// are slow to explore and easy.
struct BandTuning {
  int aimFrom = 0;
  int aimTo = 0;
  int minBlocks = 0;
  int maxBlocks = 0;
  int climbSteps = 0;
  int longPercent = 0;
  size_t climbMaxStates = 0;
};

constexpr std::array<BandTuning, kDifficultyCount> kTuning{{
    {4, 10, 2, 6, 60, 50, 15'000},
    {12, 18, 3, 8, 100, 50, 15'000},
    {18, 26, 6, 12, 150, 60, 15'000},
    {26, 32, 10, 15, 200, 70, 15'000},
    {34, 38, 13, 17, 200, 70, 15'000},
}};

}  // namespace

GeneratorOptions freshLevelOptions(int difficulty, uint64_t seed, uint64_t attempt) {
  const MoveBand band = moveBandOf(difficulty);
  const BandTuning& tuning = kTuning[size_t(std::clamp(difficulty, 0, kDifficultyCount - 1))];
  Random aim = Random::stream(seed ^ 0x6a09e667f3bcc909ULL, attempt);
  GeneratorOptions options;
  options.seed = seed;
  options.minMoves = aim.between(tuning.aimFrom, tuning.aimTo);
  options.maxMoves = band.maxMoves;
  options.minBlocks = tuning.minBlocks;
  options.maxBlocks = tuning.maxBlocks;
  options.climbSteps = tuning.climbSteps;
  options.longPercent = tuning.longPercent;
  options.climbMaxStates = tuning.climbMaxStates;
  return options;
}

FreshLevelSearch::FreshLevelSearch(int difficulty, uint64_t seed, uint64_t maxAttempts)
    : difficulty_(std::clamp(difficulty, 0, kDifficultyCount - 1)),
      seed_(seed),
      maxAttempts_(maxAttempts),
      band_(moveBandOf(difficulty)) {}

void FreshLevelSearch::startAttempt() {
  const GeneratorOptions options = freshLevelOptions(difficulty_, seed_, attempt_);
  builder_.emplace(Random::stream(options.seed, attempt_), options);
}

bool FreshLevelSearch::step() {
  if (finished_) return true;
  if (proof_) {
    if (!proof_->step()) return false;
    if (proof_->proven()) {
      found_ = FreshLevel{std::move(candidate_->level), candidate_->moves, difficulty_, seed_, attempt_};
      finished_ = true;
      return true;
    }
    ++failedProofs_;
    lastProblem_ = proof_->problem();
    proof_.reset();
    candidate_.reset();
    ++attempt_;
    return false;
  }
  if (!builder_) {
    if (attempt_ >= maxAttempts_) {
      finished_ = true;
      return true;
    }
    startAttempt();
  }
  if (!builder_->step()) return false;
  candidate_ = builder_->take();
  builder_.reset();
  // An attempt below the aimed-at count still counts when it is in the band.
  if (candidate_ && band_.holds(candidate_->moves)) {
    proof_.emplace(candidate_->level, candidate_->moves, band_);
  } else {
    candidate_.reset();
    ++attempt_;
  }
  return false;
}

std::optional<FreshLevel> makeFreshLevel(int difficulty, uint64_t seed, uint64_t maxAttempts) {
  FreshLevelSearch search(difficulty, seed, maxAttempts);
  while (!search.step()) {
  }
  return search.level();
}

uint64_t endlessSeed(uint64_t seed, int difficulty, uint64_t index) {
  Random mixer = Random::stream(seed * 8 + uint64_t(std::clamp(difficulty, 0, kDifficultyCount - 1)), index);
  return mixer.next();
}

}  // namespace puzzle
