#pragma once
// A clean game state for each test: a preference store and a resource root
// in a fresh temporary folder (never a player's files), a new GameData and
// GameManager, and difficulty 0. Level packs are written with writePack.
#include "platform/Log.h"
#include "platform/resources/Resources.h"
#include "platform/store/PreferenceStore.h"
#include "state/GameData.h"
#include "manager/GameManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace state_test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "slidora-state-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class StateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = platform::Resources::root();
    platform::Resources::setRoot(folder_.path() / "resources");
    std::filesystem::create_directories(folder_.path() / "resources");
    platform::PreferenceStore::openShared(folder_.path() / "store");
    freshProcess();
  }

  void TearDown() override {
    freshProcess();
    platform::PreferenceStore::closeShared();
    platform::Resources::setRoot(previousRoot_);
  }

  // GameData, GameManager and the class-level state as at a process start.
  static void freshProcess() {
    GameData::getInstance().destroy();
    GameManager::discard();
    GameData::difficulty = 0;
  }

  // Writes resources/<path>.txt under the temporary root.
  void writeText(const std::string& path, const std::string& text) const {
    const std::filesystem::path file = folder_.path() / "resources" / (path + ".txt");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  void writePack(int difficulty, const std::string& text) const {
    writeText("slidora/" + std::to_string(difficulty), text);
  }
  void writeResourceFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_.path() / "resources" / name, std::ios::binary | std::ios::trunc) << bytes;
  }

  static platform::PreferenceStore& store() { return platform::prefs(); }
  static bool loggedSince(size_t from, const std::string& text) { return platform::log::recordedContains(text, from); }
  // Log lines numbered >= from that contain text.
  static size_t countLoggedSince(size_t from, const std::string& text) {
    const std::vector<std::string> lines = platform::log::recorded();
    const size_t first = platform::log::recordedCount() - lines.size();
    size_t count = 0;
    for (size_t i = from > first ? from - first : 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) ++count;
    return count;
  }

  TempFolder folder_;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace state_test
