#include "puzzle/SolveReport.h"

#include "puzzle/JsonValue.h"
#include "puzzle/LevelReader.h"

namespace puzzle {

SolveReport solveReport(std::string_view line, const SolveOptions& options) {
  JsonValue report = JsonValue::object();
  std::string error;
  const std::optional<Level> level = readLevel(line, &error);
  if (!level) {
    report.set("error", JsonValue::string(error));
    return SolveReport{dumpJson(report), true};
  }
  const SolveResult result = solve(*level, options);
  switch (result.status) {
    case SolveStatus::Solved: {
      JsonValue steps = JsonValue::array();
      for (const Step& step : result.steps) {
        JsonValue item = JsonValue::array();
        item.push(JsonValue::number(step.x)).push(JsonValue::number(step.y)).push(JsonValue::number(step.d));
        steps.push(std::move(item));
      }
      report.set("moves", JsonValue::number(result.moves));
      report.set("solution", std::move(steps));
      break;
    }
    case SolveStatus::NoSolution: report.set("moves", JsonValue()); break;
    case SolveStatus::BeyondLimit:
      report.set("error", JsonValue::string("no solution within " + std::to_string(options.maxMoves) + " moves"));
      break;
    case SolveStatus::TooManyStates:
      report.set("error", JsonValue::string("search stopped after " + std::to_string(result.statesVisited) +
                                            " positions without a solution"));
      break;
    case SolveStatus::InvalidLevel: report.set("error", JsonValue::string(result.error)); break;
  }
  return SolveReport{dumpJson(report), report.find("error") != nullptr};
}

}  // namespace puzzle
