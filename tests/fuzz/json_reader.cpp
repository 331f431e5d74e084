// The engine's JSON reader: parse, walk every value through the never-throwing
// reads, write it again and read that back to the same tree.
#include "FuzzInput.h"
#include "platform/Json.h"
#include "platform/Log.h"

#include <cstdlib>

namespace {

void walk(const platform::Json& value, int depth) {
  (void)value.asInt();
  (void)value.asFloat();
  (void)value.asBool();
  (void)value.asText();
  if (depth > platform::Json::kMaxDepth) std::abort();  // parsing bounds the depth
  for (size_t i = 0; i < value.count() && i < 64; ++i) walk(value[i], depth + 1);
  if (value.isObject()) {
    size_t members = 0;
    for (auto it = value.tree().begin(); it != value.tree().end() && members++ < 64; ++it)
      walk(value[it.key()], depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::logger().set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::Json value = platform::Json::parse(fuzz::text(data, size), "fuzz");
  walk(value, 0);
  const std::string written = value.dump();
  if (!value.isNull() && !(platform::Json::parse(written, "again") == value)) {
    // Only text the writer had to mend (invalid UTF-8 in a string) may differ.
    if (written.find("\xef\xbf\xbd") == std::string::npos) std::abort();
  }
  return 0;
}
