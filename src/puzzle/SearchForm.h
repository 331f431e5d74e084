#pragma once
// The two forms the searches run on. `solve` and `findFarthestState` take the
// compact one (CompactSpace) when a board fits it and the general one
// (StateSpace) otherwise; tests and benchmarks name the form to hold one
// against the other.
#include "puzzle/Board.h"
#include "puzzle/FarthestState.h"
#include "puzzle/Solver.h"

#include <cstddef>

namespace puzzle::detail {

enum class SearchForm { Compact, General };

// Compact when the board fits it, General otherwise.
SearchForm searchFormFor(const Board& board);

// `Compact` needs a board that fits it (CompactSpace::fits).
SolveResult solveIn(SearchForm form, const Board& board, const SolveOptions& options = {});
FarthestState findFarthestStateIn(SearchForm form, const Board& board, size_t maxStates = 20'000'000,
                                  bool measureStopped = true);

}  // namespace puzzle::detail
