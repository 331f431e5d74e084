#include "platform/Log.h"

#include "text/Utf8.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>

namespace platform::log {
namespace {

// Keeps the message text of every line so tests can assert on what was logged.
class MemorySink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> copy() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    dropped_ += lines_.size();
    lines_.clear();
  }
  // Lines are numbered from the start of the process, so a position taken
  // earlier stays valid after old lines have been dropped.
  size_t size() {
    std::lock_guard lock(mutex_);
    return dropped_ + lines_.size();
  }
  // Error-level lines (and worse) since the start of the process, numbered
  // from 0; the oldest are dropped as the other lines are.
  std::vector<std::string> errorsFrom(size_t& mark) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    for (size_t i = mark > errorsDropped_ ? mark - errorsDropped_ : 0; i < errors_.size(); ++i)
      lines.push_back(errors_[i]);
    mark = errorsDropped_ + errors_.size();
    return lines;
  }
  size_t errorCount() {
    std::lock_guard lock(mutex_);
    return errorsDropped_ + errors_.size();
  }
  bool contains(const std::string& text, size_t from, size_t* found) {
    std::lock_guard lock(mutex_);
    for (size_t i = from > dropped_ ? from - dropped_ : 0; i < lines_.size(); ++i) {
      if (lines_[i].find(text) != std::string::npos) {
        if (found) *found = dropped_ + i;
        return true;
      }
    }
    return false;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // A long-running session must not grow without bound.
    if (lines_.size() >= kMaxLines) {
      lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
      dropped_ += kMaxLines / 2;
    }
    lines_.emplace_back(msg.payload.data(), msg.payload.size());
    if (msg.level >= spdlog::level::err) {
      if (errors_.size() >= kMaxLines) {
        errors_.erase(errors_.begin(), errors_.begin() + kMaxLines / 2);
        errorsDropped_ += kMaxLines / 2;
      }
      errors_.push_back(lines_.back());
    }
  }
  void flush_() override {}

 private:
  static constexpr size_t kMaxLines = 20000;
  std::vector<std::string> lines_;
  size_t dropped_ = 0;
  std::vector<std::string> errors_;
  size_t errorsDropped_ = 0;
};

struct State {
  std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
  std::shared_ptr<spdlog::sinks::sink> console;
  std::shared_ptr<spdlog::sinks::sink> file;
  std::shared_ptr<spdlog::logger> logger;
  State() {
    console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    logger = std::make_shared<spdlog::logger>("slidora", spdlog::sinks_init_list{console, memory});
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->set_level(spdlog::level::debug);
    // A player's console shows what needs their attention; the file has all.
    console->set_level(spdlog::level::warn);
    logger->flush_on(spdlog::level::warn);
  }
};

State& state() {
  static State s;
  return s;
}

}  // namespace

spdlog::logger& logger() { return *state().logger; }

void showOnConsole(spdlog::level::level_enum lowest) { state().console->set_level(lowest); }

void closeFile() {
  auto& s = state();
  auto& sinks = s.logger->sinks();
  if (s.file) sinks.erase(std::remove(sinks.begin(), sinks.end(), s.file), sinks.end());
  s.file.reset();
}

void openFile(const std::filesystem::path& folder, size_t maxBytes) {
  auto& s = state();
  auto& sinks = s.logger->sinks();
  closeFile();
  try {
    std::filesystem::create_directories(folder);
    // One earlier file kept; the current one is appended to across runs.
    s.file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>((folder / "slidora.log").string(), maxBytes, 1);
    s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    sinks.push_back(s.file);
  } catch (const std::exception& e) {
    s.logger->error("cannot open the log file in {}: {}", folder.string(), e.what());
  }
}

std::vector<std::string> recorded() { return state().memory->copy(); }
void clearRecorded() { state().memory->clear(); }
size_t recordedCount() { return state().memory->size(); }
size_t errorCount() { return state().memory->errorCount(); }
std::vector<std::string> errorsFrom(size_t& mark) { return state().memory->errorsFrom(mark); }
bool recordedContains(const std::string& text, size_t from, size_t* found) {
  return state().memory->contains(text, from, found);
}

std::string printable(std::string_view bytes, size_t maxBytes) { return text::printable(bytes, maxBytes); }

}  // namespace platform::log
