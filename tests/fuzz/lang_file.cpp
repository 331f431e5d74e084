// A language file through the game's loader: the tables or a log line.
#include "FuzzInput.h"
#include "platform/Log.h"
#include "platform/resources/Resources.h"
#include "services/Localization.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
std::filesystem::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::logger().set_level(spdlog::level::off);
  // mkdtemp fills in the X's in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/slidora-fuzz-lang-XXXXXX";
  folder = mkdtemp(pattern);
  std::filesystem::create_directories(folder / "lang");
  platform::Resources::setRoot(folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The temporary stream closes at the end of this statement, so the bytes are flushed before
  // Generate runs.
  std::ofstream(folder / "lang" / "fz.txt", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  Localization localization;
  // Nothing here writes a file for lang/missing, so each input also covers a language without one.
  localization.languages = {"lang/fz", "lang/missing"};
  localization.Generate();
  localization.SetLanguage(0);
  (void)localization.GetString("start");
  // Even empty input gives parseLine one empty line.
  for (const std::string_view line : fuzz::lines(fuzz::text(data, size))) (void)Localization::parseLine(line);
  return 0;
}
