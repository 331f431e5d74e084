/*
 * Turns a script file into lines, or into an error with no lines. Reading checks the file's type
 * and size before opening it, loads it whole, then hands the text to the same splitter that takes
 * text already in memory.
 */
#include "ScriptFile.h"

#include <fstream>
#include <system_error>

ScriptFile ScriptFile::fromText(std::string_view text) {
  ScriptFile script;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineBytes) {
      // Every line is stored, blank ones too, so the count stored plus one is the number of this
      // line.
      const size_t number = script.lines.size() + 1;
      script.lines.clear();
      script.error = "line " + std::to_string(number) + " is longer than " + std::to_string(kMaxLineBytes) + " bytes";
      return script;
    }
    script.lines.emplace_back(line);
    // A final newline adds no empty line: "a" and "a" with a newline after it both give one line.
    start = end + 1;
  }
  return script;
}

ScriptFile ScriptFile::read(const std::filesystem::path& file) {
  ScriptFile refused;
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (error || !std::filesystem::is_regular_file(status)) {
    refused.error = "not a regular file";
    return refused;
  }
  const uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxBytes) {
    refused.error =
        error ? "its size cannot be read" : "larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MiB";
    return refused;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    refused.error = "cannot be read";
    return refused;
  }
  // One byte more than its size: a file that grows while it is read (a
  // device that passed for a file, a log) is refused rather than followed.
  std::string text(size_t(size) + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  if (size_t(in.gcount()) > size) {
    refused.error = "it grew while it was read";
    return refused;
  }
  // The buffer is longer than what was read, so the unused zero bytes at its end are cut off.
  text.resize(size_t(in.gcount()));
  return fromText(text);
}
