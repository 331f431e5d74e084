#pragma once
// A fresh folder under the system's temporary directory, removed with its
// contents when the object goes away.
#include <filesystem>
#include <string>

#include "platform/Log.h"

namespace store_test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Whole file as bytes ("" when it cannot be read).
std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

// The first log line numbered >= from that contains text ("" when none).
std::string loggedLine(const std::string& text, size_t from);

// Sets an environment variable for the lifetime of the object (unset when
// value is null) and puts back the earlier state afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::string old_;
  bool hadOld_;
};

}  // namespace store_test
