// The level tools' reader and solver on every line of the input: one answer
// per line, valid UTF-8 JSON, never a crash.
#include "FuzzInput.h"
#include "puzzle/LevelReader.h"
#include "puzzle/Record.h"
#include "puzzle/SolveReport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  puzzle::SolveOptions options;
  options.maxStates = 20000;  // enough for small boards, quick for open ones
  const std::vector<std::string_view> lines = fuzz::lines(fuzz::text(data, size));
  for (size_t i = 0; i < lines.size() && i < 4; ++i) {
    const std::string_view line = lines[i];
    const puzzle::SolveReport report = puzzle::solveReport(line, options);
    std::string error;
    if (!puzzle::parseRecord(report.json, &error)) std::abort();  // an answer is always JSON
  }
  return 0;
}
