#pragma once
// What every fuzz target shares: the input as text and its lines. Each
// target defines LLVMFuzzerTestOneInput; libFuzzer drives it when built with
// clang (tools/fuzz.sh), and the replay main runs the saved cases through it
// in every test run.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

inline std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> found;
  while (true) {
    const size_t end = text.find('\n');
    found.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return found;
    text.remove_prefix(end + 1);
  }
}

}  // namespace fuzz
