/*
 * Turns one level line into one JSON text: the line is read and solved, and the way that ended is
 * written into a single record. An unreadable line returns early with the reader's message; each
 * solver status has its own case. The error flag is taken from the finished record, so a case that
 * sets error needs to do nothing else.
 */
#include "puzzle/SolveReport.h"

#include "puzzle/LevelReader.h"
#include "puzzle/Record.h"

namespace puzzle {

SolveReport solveReport(std::string_view line, const SolveOptions& options) {
  Record report = Record::object();
  std::string error;
  const std::optional<Level> level = readLevel(line, &error);
  if (!level) {
    report["error"] = error;
    return SolveReport{dumpRecord(report), true};
  }
  const SolveResult result = solve(*level, options);
  switch (result.status) {
    case SolveStatus::Solved: {
      Record steps = Record::array();
      for (const Step& step : result.steps) steps.push_back(Record::array({step.x, step.y, step.d}));
      report["moves"] = result.moves;
      report["solution"] = std::move(steps);
      break;
    }
    // An exhausted search is an answer, not a failure: moves is null and isError stays false.
    case SolveStatus::NoSolution: report["moves"] = nullptr; break;
    case SolveStatus::BeyondLimit:
      report["error"] = "no solution within " + std::to_string(options.maxMoves) + " moves";
      break;
    case SolveStatus::TooManyStates:
      report["error"] =
          "search stopped after " + std::to_string(result.statesVisited) + " positions without a solution";
      break;
    case SolveStatus::OutOfMemory: report["error"] = "the search ran out of its memory budget"; break;
    case SolveStatus::InvalidLevel: report["error"] = result.error; break;
  }
  return SolveReport{dumpRecord(report), report.contains("error")};
}

}  // namespace puzzle
