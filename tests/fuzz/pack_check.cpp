// A whole pack through the check, with a small memory budget so that an open
// board ends quickly: a message or a pass, never a crash.
#include "FuzzInput.h"
#include "puzzle/PackCheck.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A few levels make a pack; more only slow the search for faults down.
  if (std::count(data, data + size, uint8_t('\n')) > 6) return 0;
  puzzle::PackText pack;
  pack.name = "fuzz.txt";
  pack.text = std::string(fuzz::text(data, size));
  pack.rules.levels = int(std::count(pack.text.begin(), pack.text.end(), '\n'));
  puzzle::PackCheckOptions options;
  options.threads = 1;
  options.memoryBytes = size_t(16) << 20;
  const puzzle::PackCheckResult result = puzzle::checkPacks({pack}, options);
  if (!result.ok && result.problem.empty()) std::abort();  // a failure always says why
  return 0;
}
