#pragma once
// Optimal solving by breadth-first search over moves, where one move slides
// one block any number of free cells along its axis.
#include "puzzle/Board.h"
#include "puzzle/Level.h"

#include <cstddef>
#include <string>
#include <vector>

namespace puzzle {

// One move in the form the tools print: the block whose lowest-left cell is
// (x, y) slides by d cells along its axis (negative: left or down).
struct Step {
  int x = 0;
  int y = 0;
  int d = 0;
  bool operator==(const Step&) const = default;
};

enum class SolveStatus {
  Solved,
  NoSolution,     // every reachable position was tried
  BeyondLimit,    // no solution within `maxMoves`
  TooManyStates,  // the search reached `maxStates` first
  InvalidLevel,   // see `error`
  OutOfMemory,    // the shared memory budget had no more for the search
};

class MemoryBudget;

struct SolveOptions {
  size_t maxStates = 20'000'000;
  int maxMoves = -1;  // search no deeper than this; negative: no limit
  // Shared with the other searches of a run; none: only the fixed cap of
  // one search holds.
  MemoryBudget* budget = nullptr;
};

struct SolveResult {
  SolveStatus status = SolveStatus::NoSolution;
  int moves = -1;
  std::vector<Step> steps;
  size_t statesVisited = 0;
  std::string error;
};

SolveResult solve(const Board& board, const SolveOptions& options = {});
// Validates first; an unsound level gives InvalidLevel with the reason.
SolveResult solve(const Level& level, const SolveOptions& options = {});

// Just the minimum number of moves; -1 when there is none (or not within the limits).
int minimumMoves(const Board& board, const SolveOptions& options = {});

}  // namespace puzzle
