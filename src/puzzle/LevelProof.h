#pragma once
// The proof a made level must pass before a player sees it: the level is
// sound, its stored minimum lies in the wanted band and is the one the solver
// finds, and every block but the red one is needed for that minimum (without
// it the solver finds a shorter solution). A search that stops at its state
// limit proves nothing, so the level fails.
//
// The proof is cut into steps of one search each (the solve, then one search
// per block), so that a caller can spread it over frames:
//
//   LevelProof proof(level, moves, band);
//   while (!proof.step()) {}
//   if (!proof.proven()) log(proof.problem());
#include "puzzle/Level.h"
#include "puzzle/MoveBands.h"

#include <cstddef>
#include <string>

namespace puzzle {

class LevelProof {
 public:
  LevelProof(Level level, int storedMoves, MoveBand band, size_t maxStates = 4'000'000);
  // Runs the next search; true once the outcome is known.
  bool step();
  bool finished() const { return finished_; }
  bool proven() const { return finished_ && problem_.empty(); }
  // Why the level failed; empty while running or when proven.
  const std::string& problem() const { return problem_; }

 private:
  void fail(std::string problem);

  Level level_;
  int storedMoves_;
  MoveBand band_;
  size_t maxStates_;
  size_t nextBlock_ = 0;  // 0: the solve is still to run
  bool finished_ = false;
  std::string problem_;
};

// The whole proof at once; empty when proven, else the reason.
std::string proveLevel(const Level& level, int storedMoves, MoveBand band, size_t maxStates = 4'000'000);

}  // namespace puzzle
