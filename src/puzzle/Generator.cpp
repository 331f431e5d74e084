/*
 * Makes levels by hill climbing: a random layout is explored for its hardest reachable position,
 * block changes are kept while they bring its move count no farther from the wanted range, and
 * needless blocks are then removed. CandidateBuilder spreads this over calls of step, and take
 * yields the level only after step has returned true. generateLevels runs whole attempts in
 * parallel batches and filters what they give.
 */
#include "puzzle/Generator.h"

#include "puzzle/Board.h"
#include "puzzle/FarthestState.h"
#include "puzzle/NeedlessBlocks.h"
#include "puzzle/Parallel.h"
#include "puzzle/PuzzleIdentity.h"

#include <algorithm>
#include <set>
#include <string>

namespace puzzle {
namespace {

constexpr int kPlacementTries = 40;
constexpr int kPruneRounds = 4;

// A negative redRow selects the middle row, which is row 3 on a board of height 6.
int redRowOf(const GeneratorOptions& options) { return options.redRow >= 0 ? options.redRow : options.height / 2; }

// Tests overlap only, not the board's edges. Blocks that merely touch fit: one ending at column 2
// and one starting there share no cell.
bool fits(const Level& level, const Block& candidate) {
  for (const Block& b : level.blocks) {
    if (candidate.x < b.x + b.w && b.x < candidate.x + candidate.w && candidate.y < b.y + b.h &&
        b.y < candidate.y + candidate.h) {
      return false;
    }
  }
  return true;
}

// A new block on free cells. No horizontal block goes on the red row: it could
// never leave it, so the red block could never pass.
bool addRandomBlock(Random& random, Level& level, const GeneratorOptions& options) {
  const int redRow = redRowOf(options);
  for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
    const bool longBlock = random.percent(options.longPercent);
    const bool vertical = random.below(2) == 1;
    const int length = longBlock ? 3 : 2;
    Block b;
    b.w = vertical ? 1 : length;
    b.h = vertical ? length : 1;
    if (b.w > level.width || b.h > level.height) continue;
    b.x = random.below(level.width - b.w + 1);
    b.y = random.below(level.height - b.h + 1);
    if (!vertical && b.y == redRow) continue;
    if (!fits(level, b)) continue;
    level.blocks.push_back(b);
    return true;
  }
  // On a crowded board every try can fail. The level is then unchanged, and as the callers ignore
  // the result, a layout can have fewer blocks than were drawn.
  return false;
}

Level randomLayout(Random& random, const GeneratorOptions& options) {
  Level level;
  level.width = options.width;
  level.height = options.height;
  level.exitX = options.width;
  level.exitY = redRowOf(options);
  // The red block must stay at index 0, since removal, pruning and the layout keys treat that
  // index specially. On a width of 6 its left cell is at most column 4, leaving room for the
  // second cell.
  level.blocks.push_back(Block{random.below(options.width - 1), level.exitY, 2, 1});
  const int count = random.between(options.minBlocks, std::max(options.minBlocks, options.maxBlocks));
  for (int i = 0; i < count; ++i) addRandomBlock(random, level, options);
  return level;
}

void removeRandomBlock(Random& random, Level& level) {
  if (level.blocks.size() <= 1) return;
  // The offset of 1 keeps the red block out of the draw.
  level.blocks.erase(level.blocks.begin() + 1 + random.below(int(level.blocks.size()) - 1));
}

Level mutated(Random& random, Level level, const GeneratorOptions& options) {
  switch (random.below(3)) {
    case 0: addRandomBlock(random, level, options); break;
    case 1: removeRandomBlock(random, level); break;
    default:
      // Removing first frees cells that the new block may use. If no place is found for it, the
      // change amounts to a removal.
      removeRandomBlock(random, level);
      addRandomBlock(random, level, options);
      break;
  }
  return level;
}

// How far a layout's hardest position is from the wanted range; 0 inside it.
int distanceToRange(const FarthestState& state, const GeneratorOptions& options) {
  // Ranks unsolvable and unfinished layouts behind measured ones. They tie with each other, so the
  // climb can still wander from one to the next until it meets a solvable one.
  if (!state.solvable || !state.complete) return 1 << 20;
  // For a range of 18 to 26, 15 moves give 3 and 30 moves give 4.
  if (state.moves < options.minMoves) return options.minMoves - state.moves;
  if (state.moves > options.maxMoves) return state.moves - options.maxMoves;
  return 0;
}

}  // namespace

CandidateBuilder::CandidateBuilder(Random random, const GeneratorOptions& options)
    : random_(random), options_(options) {}

bool CandidateBuilder::step() {
  switch (phase_) {
    case Phase::Layout:
      layout_ = randomLayout(random_, options_);
      best_ = findFarthestState(Board(layout_), climbLimit());
      explored_.remember(layout_, best_);
      phase_ = Phase::Climb;
      return false;
    case Phase::Climb:
      if (climbed_ < options_.climbSteps && distanceToRange(best_, options_) > 0) {
        ++climbed_;
        // Changes start from the hardest position found, not from the layout as it was placed. An
        // unsolvable result has no positions, so its layout is used directly.
        const Level base = best_.solvable ? Board(layout_).levelAt(best_.positions) : layout_;
        Level trial = mutated(random_, base, options_);
        std::optional<FarthestState> state = exploreTrial(trial);
        // Ties are accepted too, which lets the climb drift across equally good layouts instead of
        // sticking at one.
        if (state && distanceToRange(*state, options_) <= distanceToRange(best_, options_)) {
          layout_ = std::move(trial);
          best_ = std::move(*state);
        }
        return false;
      }
      if (!best_.solvable || !best_.complete) {
        phase_ = Phase::Done;
        return true;
      }
      // A move count outside the wanted range does not stop the attempt here; the callers decide
      // whether to keep such a level.
      result_ = GeneratedLevel{Board(layout_).levelAt(best_.positions), best_.moves};
      startPruneRound();
      phase_ = Phase::Prune;
      return false;
    case Phase::Prune: {
      // One block's search a step, the last block first, as withoutNeedlessBlocks takes them.
      if (pruneBlock_ > 0) {
        if (blockNeed(pruned_, pruneBlock_, result_->moves, options_.maxStates) == BlockNeed::Needless) {
          pruned_.blocks.erase(pruned_.blocks.begin() + std::ptrdiff_t(pruneBlock_));
        }
        --pruneBlock_;
        return false;
      }
      const Level pruned = std::move(pruned_);
      // result_ still holds the level from before this round, so a difference in size shows that
      // something was removed.
      const bool removedAny = pruned.blocks.size() != result_->level.blocks.size();
      result_->level = pruned;
      ++pruneRounds_;
      if (!removedAny) {
        phase_ = Phase::Done;
        return true;
      }
      // Fewer blocks can open a harder position in the same layout.
      const FarthestState again = findFarthestState(Board(pruned), options_.maxStates);
      // A harder position is taken only up to maxMoves: with a maximum of 26, a level of 22 moves
      // goes on to 24, but at 28 it stays the pruned level of 22.
      if (!again.complete || again.moves <= result_->moves || again.moves > options_.maxMoves) {
        phase_ = Phase::Done;
        return true;
      }
      result_->level = Board(pruned).levelAt(again.positions);
      result_->moves = again.moves;
      // The new position can make other blocks needless, so it gets its own round. After the last
      // allowed round it is kept unpruned.
      if (pruneRounds_ < kPruneRounds) {
        startPruneRound();
        return false;
      }
      phase_ = Phase::Done;
      return true;
    }
    case Phase::Done: return true;
  }
  return true;
}

void CandidateBuilder::startPruneRound() {
  pruned_ = result_->level;
  pruneBlock_ = pruned_.blocks.empty() ? 0 : pruned_.blocks.size() - 1;
}

// Gives nothing for a trial already known to lose, which step treats as a rejection. Results are
// looked up before any exploration is paid for.
std::optional<FarthestState> CandidateBuilder::exploreTrial(const Level& trial) {
  if (std::optional<FarthestState> known = explored_.known(trial)) return known;
  const FarthestState* sameBlocks = explored_.sameBlocks(trial);
  // The distance is the same for any block order, so a worse one settles the matter. Otherwise the
  // trial is still explored, because its positions may depend on the order.
  if (sameBlocks && distanceToRange(*sameBlocks, options_) > distanceToRange(best_, options_)) return std::nullopt;
  // Once the best layout's exploration finished and found a way out, every
  // later best's does too, and a trial whose exploration stops is rejected
  // whatever it met before stopping.
  const bool measureStopped = !(best_.complete && best_.solvable);
  FarthestState found = findFarthestState(Board(trial), climbLimit(), measureStopped);
  explored_.remember(trial, found);
  return found;
}

// Moves the level out, so take it once. It is also empty when the climb ended on an unsolvable or
// unfinished layout.
std::optional<GeneratedLevel> CandidateBuilder::take() {
  if (phase_ != Phase::Done) return std::nullopt;
  return std::move(result_);
}

std::optional<GeneratedLevel> generateCandidate(Random& random, const GeneratorOptions& options) {
  CandidateBuilder builder(random, options);
  while (!builder.step()) {
  }
  random = builder.random();  // the caller's stream goes on past this attempt's draws
  return builder.take();
}

// The seed and attempt number alone fix the random stream, so attempts can run in any order or on
// any thread.
std::optional<GeneratedLevel> generateAttempt(const GeneratorOptions& options, uint64_t attempt) {
  Random random = Random::stream(options.seed, attempt);
  return generateCandidate(random, options);
}

std::vector<GeneratedLevel> generateLevels(const GeneratorOptions& options, int count, uint64_t maxAttempts,
                                           unsigned threads) {
  std::vector<GeneratedLevel> levels;
  std::set<std::string> seen;
  const size_t batch = size_t(threadCount(threads)) * 4;
  for (uint64_t first = 0; first < maxAttempts && int(levels.size()) < count; first += batch) {
    const size_t size = size_t(std::min<uint64_t>(batch, maxAttempts - first));
    std::vector<std::optional<GeneratedLevel>> found(size);
    // Each attempt writes only its own slot, and the slots are read in attempt order below, so the
    // thread count does not affect which levels are chosen.
    parallelFor(size, threads, [&](size_t i) { found[i] = generateAttempt(options, first + i); });
    for (auto& candidate : found) {
      if (int(levels.size()) >= count) break;
      if (!candidate || candidate->moves < options.minMoves || candidate->moves > options.maxMoves) continue;
      // Comes after the range check, so a rejected level does not block a later one with the same
      // identity.
      if (!seen.insert(puzzleIdentity(candidate->level)).second) continue;
      levels.push_back(std::move(*candidate));
    }
  }
  // Levels with equal move counts stay in attempt order.
  std::stable_sort(levels.begin(), levels.end(),
                   [](const GeneratedLevel& a, const GeneratedLevel& b) { return a.moves < b.moves; });
  return levels;
}

}  // namespace puzzle
