/*
 * Finds a shortest solution by breadth-first search, in one of two forms with the same control
 * flow: search over StateSpace keys and searchCompact over CompactSpace words. The public calls go
 * through run, which picks the form, or through solveIn, which is told it; both meet in runIn. In
 * either form the list of states found so far is also the queue, and each state keeps the index of
 * its parent, so the steps are collected from the goal back to the start and then reversed.
 */
#include "puzzle/Solver.h"

#include "puzzle/CompactSpace.h"
#include "puzzle/CompactStates.h"
#include "puzzle/LevelValidation.h"
#include "puzzle/MemoryBudget.h"
#include "puzzle/SearchForm.h"
#include "puzzle/StateSpace.h"

#include <algorithm>

namespace puzzle {
namespace {

// Why a search that found no exit ended: its memory, its state cap, its
// move limit, or no way out at all. Both search forms report alike.
SolveStatus unsolvedStatus(bool outOfMemory, bool overflow, const SolveOptions& options, int depth) {
  // Tested first because the searches set overflow along with outOfMemory.
  if (outOfMemory) return SolveStatus::OutOfMemory;
  if (overflow) return SolveStatus::TooManyStates;
  // The searches break once depth equals maxMoves. With maxMoves 3, reaching a state of layer 3 in
  // the queue gives BeyondLimit, while a queue that runs dry at depth 2 falls through to
  // NoSolution.
  if (options.maxMoves >= 0 && depth >= options.maxMoves) return SolveStatus::BeyondLimit;
  return SolveStatus::NoSolution;
}

// head walks the table in insertion order while insert appends at its end, so states are expanded
// layer by layer and the first parent recorded for a state lies on a shortest path to it.
template <typename Space>
SolveResult search(const Board& board, const Space& space, const SolveOptions& options, bool wantSteps) {
  using Key = typename Space::Key;
  using Table = detail::StateTable<Key>;
  auto hash = [](const Key& key) { return Space::hash(key); };

  SolveResult result;
  // With a one-word key a state is charged 16 + 4 * 12 = 64 bytes, so the 2 GiB cap allows
  // 33554432 states and the default of 20000000 passes unchanged.
  const size_t maxStates = Table::stateLimit(options.maxStates);
  // Memory comes from the shared budget in steps of this many states.
  constexpr size_t kStepStates = size_t(1) << 16;
  BudgetShare share(options.budget);
  size_t granted = 0;
  bool outOfMemory = false;
  Table table;
  bool added = false;
  table.insert(space.encode(board.start()), Table::kNone, 0, 0, hash, added);
  if (space.isGoal(table[0].key)) {
    result.status = SolveStatus::Solved;
    result.moves = 0;
    result.statesVisited = 1;
    return result;
  }

  uint32_t found = Table::kNone;
  bool overflow = false;
  int depth = 0;  // moves to reach the states being expanded
  size_t layerEnd = 1;
  for (size_t head = 0; head < table.size() && found == Table::kNone && !overflow; ++head) {
    // Everything before layerEnd has been expanded, so the table now ends exactly where the next
    // layer ends. If the start adds 4 states, head 1 sets depth to 1 and layerEnd to 5.
    if (head == layerEnd) {
      ++depth;
      layerEnd = table.size();
    }
    if (options.maxMoves >= 0 && depth >= options.maxMoves) break;
    const Key key = table[head].key;
    space.forEachMove(key, [&](int block, int, int to, const Key& next) {
      const uint32_t index = table.insert(next, uint32_t(head), block, to, hash, added);
      if (!added) return false;
      // Tested before the caps, so a goal that is also the last state allowed still counts as
      // solved.
      if (space.isGoal(next)) {
        found = index;
        return true;
      }
      if (table.size() >= maxStates) {
        overflow = true;
        return true;
      }
      // granted starts at 0, so the first new state that is not a goal takes a step of 65536
      // states; the next step is asked for when the table reaches that size.
      if (table.size() >= granted) {
        if (!share.take(kStepStates * Table::kBytesPerState)) {
          outOfMemory = overflow = true;
          return true;
        }
        granted += kStepStates;
      }
      return false;
    });
  }
  result.statesVisited = table.size();

  if (found == Table::kNone) {
    result.status = unsolvedStatus(outOfMemory, overflow, options, depth);
    return result;
  }

  result.status = SolveStatus::Solved;
  // found was added while expanding a state at depth, so it lies one move further.
  result.moves = depth + 1;
  if (!wantSteps) return result;
  for (uint32_t at = found; table[at].parent != Table::kNone; at = table[at].parent) {
    const auto& node = table[at];
    const int block = node.block;
    // The node holds only where the block went; where it stood comes from the parent's key. A
    // slide from 1 to 3 gives d = 2.
    const int from = space.position(table[node.parent].key, block);
    const Block before = board.blockAt(block, from);
    result.steps.push_back(Step{before.x, before.y, int(node.to) - from});
  }
  std::reverse(result.steps.begin(), result.steps.end());
  return result;
}

// The same search over compact positions: same order of positions, same
// limits, same answers.
SolveResult searchCompact(const Board& board, const detail::CompactSpace& space, const SolveOptions& options,
                          bool wantSteps) {
  using States = detail::CompactStates;
  SolveResult result;
  // The same budget as the general form's one-word tables, so limits stop both alike.
  const size_t maxStates = detail::StateTable<std::array<uint64_t, 1>>::stateLimit(options.maxStates);
  detail::ScratchLease scratch;
  States& states = scratch->states;
  states.clear(false);
  States::Cursor at = states.cursor();
  at.insert(space.encode(board.start()), space.cellsAt(board.start()), States::kNoParent);
  if (space.isGoal(at.keys[0])) {
    result.status = SolveStatus::Solved;
    result.moves = 0;
    result.statesVisited = 1;
    return result;
  }

  // Memory comes from the shared budget in steps, as in the general form: a
  // position costs its key, cells and parent plus its share of the key set.
  constexpr size_t kStepStates = size_t(1) << 16;
  // Comes to 52 bytes, so each step asks the budget for 65536 * 52 = 3407872 bytes.
  constexpr size_t kBytesPerCompactState = 8 + 8 + 4 + 4 * 8;
  BudgetShare share(options.budget);
  size_t granted = 0;
  bool outOfMemory = false;

  constexpr uint32_t kNone = 0xffffffffu;
  uint32_t found = kNone;
  bool overflow = false;
  int depth = 0;  // moves to reach the states being expanded
  size_t layerEnd = 1;
  uint16_t slides[detail::CompactSpace::kSlideRoom];
  for (size_t head = 0; head < at.size && found == kNone && !overflow; ++head) {
    if (head == layerEnd) {
      ++depth;
      layerEnd = at.size;
    }
    if (options.maxMoves >= 0 && depth >= options.maxMoves) break;
    const uint64_t key = at.keys[head];
    const uint64_t cells = at.cells[head];
    const size_t count = space.slides(key, cells, slides);
    states.makeRoom(at, count);
    if (at.worthPrefetching()) {
      for (size_t i = 0; i < count; ++i) at.prefetch(key ^ space.slide(slides[i]).key);
    }
    for (size_t i = 0; i < count; ++i) {
      const detail::CompactSpace::Slide& slide = space.slide(slides[i]);
      const uint64_t next = key ^ slide.key;
      if (!at.insert(next, cells ^ slide.cells, uint32_t(head))) continue;
      if (space.isGoal(next)) {
        found = uint32_t(at.size - 1);
        break;
      }
      if (at.size >= maxStates) {
        overflow = true;
        break;
      }
      if (at.size >= granted) {
        if (!share.take(kStepStates * kBytesPerCompactState)) {
          outOfMemory = overflow = true;
          break;
        }
        granted += kStepStates;
      }
    }
  }
  // The loop inserts and counts through the cursor; size, keys and parents are read from states
  // only after this commit.
  states.commit(at);
  result.statesVisited = states.size();

  if (found == kNone) {
    result.status = unsolvedStatus(outOfMemory, overflow, options, depth);
    return result;
  }

  result.status = SolveStatus::Solved;
  result.moves = depth + 1;
  if (!wantSteps) return result;
  for (uint32_t node = found; states.parent(node) != States::kNoParent; node = states.parent(node)) {
    const uint64_t before = states.key(states.parent(node));
    const uint64_t after = states.key(node);
    // Only the parent is stored with a compact state, not the move, so the block is worked out
    // from the two keys on either side of it.
    const int block = space.movedBlock(before, after);
    const int from = space.position(before, block);
    const Block moved = board.blockAt(block, from);
    result.steps.push_back(Step{moved.x, moved.y, space.position(after, block) - from});
  }
  std::reverse(result.steps.begin(), result.steps.end());
  return result;
}

SolveResult runIn(detail::SearchForm form, const Board& board, const SolveOptions& options, bool wantSteps) {
  if (form == detail::SearchForm::Compact) return searchCompact(board, detail::CompactSpace(board), options, wantSteps);
  return detail::withStateSpace(board, [&](const auto& space) { return search(board, space, options, wantSteps); });
}

SolveResult run(const Board& board, const SolveOptions& options, bool wantSteps) {
  return runIn(detail::searchFormFor(board), board, options, wantSteps);
}

}  // namespace

SolveResult solve(const Board& board, const SolveOptions& options) { return run(board, options, true); }

SolveResult solve(const Level& level, const SolveOptions& options) {
  if (auto problem = findLevelProblem(level)) {
    SolveResult result;
    result.status = SolveStatus::InvalidLevel;
    result.error = *problem;
    return result;
  }
  return solve(Board(level), options);
}

int minimumMoves(const Board& board, const SolveOptions& options) {
  // Skips building the steps. Every status but Solved becomes -1, so callers cannot tell a stopped
  // search from an unsolvable board; a start already at the goal gives 0.
  const SolveResult result = run(board, options, false);
  return result.status == SolveStatus::Solved ? result.moves : -1;
}

namespace detail {

SearchForm searchFormFor(const Board& board) {
  return CompactSpace::fits(board) ? SearchForm::Compact : SearchForm::General;
}

SolveResult solveIn(SearchForm form, const Board& board, const SolveOptions& options) {
  return runIn(form, board, options, true);
}

}  // namespace detail

}  // namespace puzzle
