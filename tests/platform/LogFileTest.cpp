// The log file in the data directory: capped, with one earlier file kept.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string, so
// the searches in the test fail instead of throwing.
std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(LogFile, IsRotatedAtItsCapKeepingOneEarlierFile) {
  // mkdtemp writes the folder's real name over the six X's in place, so it needs a writable
  // string.
  std::string pattern = (std::filesystem::temp_directory_path() / "slidora-log-XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(pattern.data());
  constexpr size_t kCap = 8 * 1024;
  platform::log::openFile(folder, kCap);
  // 60 KiB of lines: the cap seven times over.
  for (int i = 0; i < 300; ++i) platform::log::info("line {} {}", i, std::string(200, 'x'));
  platform::log::info("the last line");
  platform::log::closeFile();

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, and the comparison below needs one.
  std::sort(names.begin(), names.end());
  // Seven caps' worth was written, so exactly two names mean the older files were dropped. '1'
  // sorts before 'l', which puts slidora.1.log first.
  EXPECT_EQ(names, (std::vector<std::string>{"slidora.1.log", "slidora.log"}));
  EXPECT_LE(std::filesystem::file_size(folder / "slidora.log"), kCap);
  EXPECT_LE(std::filesystem::file_size(folder / "slidora.1.log"), kCap);
  // Written last, so it must be in the current file and not in the earlier one.
  EXPECT_NE(contents(folder / "slidora.log").find("the last line"), std::string::npos);

  // A later run appends to the current file.
  platform::log::openFile(folder, kCap);
  platform::log::info("the next run");
  platform::log::closeFile();
  const std::string current = contents(folder / "slidora.log");
  EXPECT_NE(current.find("the last line"), std::string::npos);
  EXPECT_NE(current.find("the next run"), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
