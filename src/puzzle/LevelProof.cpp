/*
 * Proves a level in resumable steps, with nextBlock_ holding the progress between calls. The first
 * step checks the layout and the stored move count, then solves the level; later steps each ask
 * blockNeed about one block. The first failure stores its reason and ends the proof, and
 * proveLevel simply runs the steps in a loop.
 */
#include "puzzle/LevelProof.h"

#include "puzzle/Board.h"
#include "puzzle/LevelValidation.h"
#include "puzzle/NeedlessBlocks.h"
#include "puzzle/Solver.h"

#include <optional>
#include <utility>

namespace puzzle {

LevelProof::LevelProof(Level level, int storedMoves, MoveBand band, size_t maxStates)
    : level_(std::move(level)), storedMoves_(storedMoves), band_(band), maxStates_(maxStates) {}

void LevelProof::fail(std::string problem) {
  problem_ = std::move(problem);
  finished_ = true;
}

bool LevelProof::step() {
  if (finished_) return true;
  if (nextBlock_ == 0) {
    // Comes first so that Board and the solver are given only levels that passed the layout
    // checks.
    if (const std::optional<std::string> unsound = findLevelProblem(level_)) {
      fail("not a sound level: " + *unsound);
      return true;
    }
    if (!band_.holds(storedMoves_)) {
      fail("stored minimum " + std::to_string(storedMoves_) + " is outside " + std::to_string(band_.minMoves) + ".." +
           std::to_string(band_.maxMoves));
      return true;
    }
    SolveOptions options;
    options.maxStates = maxStates_;
    const SolveResult solved = solve(Board(level_), options);
    if (solved.status != SolveStatus::Solved) {
      fail("the solver found no solution within its limits");
      return true;
    }
    if (solved.moves != storedMoves_) {
      fail("stored minimum " + std::to_string(storedMoves_) + " but the solver needs " + std::to_string(solved.moves));
      return true;
    }
    // Starts at 1 because block 0 is the red one. From here on storedMoves_ is known to equal the
    // solver's minimum, which the block searches rely on.
    nextBlock_ = 1;
  } else {
    const size_t index = nextBlock_++;
    switch (blockNeed(level_, index, storedMoves_, maxStates_)) {
      case BlockNeed::Needed: break;
      case BlockNeed::Needless:
        fail("block " + std::to_string(index) + " can go without changing the minimum");
        return true;
      case BlockNeed::Unknown:
        fail("the search without block " + std::to_string(index) + " stopped at its limit");
        return true;
    }
  }
  // With three blocks the proof takes three steps: the solve, block 1, block 2. A lone red block
  // is finished right after the solve.
  if (nextBlock_ >= level_.blocks.size()) finished_ = true;
  return finished_;
}

std::string proveLevel(const Level& level, int storedMoves, MoveBand band, size_t maxStates) {
  LevelProof proof(level, storedMoves, band, maxStates);
  while (!proof.step()) {
  }
  return proof.problem();
}

}  // namespace puzzle
