// A script file through the driver's line reader: comments, quoted words and
// the argument counts of the command table. Running the commands needs the
// whole game; the end-to-end scripts do that.
#include "FuzzInput.h"
#include "app/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const std::string_view line : fuzz::lines(fuzz::text(data, size))) {
    const ScriptLine parsed = ScriptDriver::parseLine(std::string(line));
    if (parsed.command && !parsed.error.empty()) std::abort();  // a command or an error, never both
  }
  return 0;
}
