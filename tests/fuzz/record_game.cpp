// The game's pack reader and its level reader on every line of the input:
// a record that cannot be read gives a log line and a safe board.
#include "FuzzInput.h"
#include "board/LevelReader.h"
#include "platform/Log.h"
#include "state/Datas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::logger().set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = Datas::splitLines(fuzz::text(data, size));
  for (size_t i = 0; i < lines.size() && i < 4; ++i) {
    std::optional<platform::Json> record = Datas::readRecord(lines, int32_t(i), "fuzz");
    if (record) LevelReader::getPuzzle(*record, "fuzz");
  }
  return 0;
}
