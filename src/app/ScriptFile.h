#pragma once
// A script's text as lines, read with bounds: only a regular file (a device
// such as /dev/zero or a FIFO would never end), at most kMaxBytes, and no line
// longer than kMaxLineBytes. Lines may end in LF or CR LF (a script saved on
// Windows); the CR is dropped.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct ScriptFile {
  static constexpr uintmax_t kMaxBytes = 16 * 1024 * 1024;
  static constexpr size_t kMaxLineBytes = 64 * 1024;

  std::vector<std::string> lines;
  std::string error;  // why the script was refused ("" when read)

  static ScriptFile read(const std::filesystem::path& file);
  // The same rules on text already in memory.
  static ScriptFile fromText(std::string_view text);
};
