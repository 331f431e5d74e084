#pragma once
// The answer of the solve command for one record line, as one compact JSON
// object: {"moves":N,"solution":[[x,y,d],...]}, {"moves":null} when there is
// no solution, or {"error":"..."} when the line is not a sound level.
#include "puzzle/Solver.h"

#include <string>
#include <string_view>

namespace puzzle {

struct SolveReport {
  std::string json;
  bool isError = false;  // the line was no sound level, or the search gave up
};

SolveReport solveReport(std::string_view line, const SolveOptions& options = {});

}  // namespace puzzle
