/*
 * Gives tests a private folder, raw file access and a changed environment variable, undoing the
 * folder and the variable in destructors, and turns the number of a recorded log line into its
 * text.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/Log.h"

namespace store_test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "slidora-store-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return std::move(out).str();
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string loggedLine(const std::string& text, size_t from) {
  size_t found = 0;
  if (!platform::log::recordedContains(text, from, &found)) return {};
  const auto lines = platform::log::recorded();
  const size_t first = platform::log::recordedCount() - lines.size();
  return found >= first ? lines[found - first] : std::string();
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  const char* old = std::getenv(name);
  hadOld_ = old != nullptr;
  // Copied before the change below, since setenv or unsetenv may invalidate the pointer from
  // getenv.
  if (old) old_ = old;
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (hadOld_)
    setenv(name_.c_str(), old_.c_str(), 1);
  else
    unsetenv(name_.c_str());
}

}  // namespace store_test
