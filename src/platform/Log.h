#pragma once
// The engine's log: levelled lines to stderr, to a file in the data directory,
// and to an in-memory record that tests and the script driver read back.
#include <spdlog/spdlog.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

// The shared logger; created with the stderr and memory sinks on first use.
spdlog::logger& logger();

// The lowest level the console (stderr) shows: warnings by default, so a
// player sees only what needs them; scripted runs and the browser, whose
// console is its only log, show info lines too.
void showOnConsole(spdlog::level::level_enum lowest);

// Adds the log file "slidora.log" in the given folder (replacing an earlier
// one). The file is rotated: once a line would take it past `maxBytes` it
// becomes "slidora.1.log" (replacing the one before) and a fresh file starts,
// so the log never holds more than two files' worth.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
void openFile(const std::filesystem::path& folder, size_t maxBytes = kMaxFileBytes);
// Stops writing to the file (tests).
void closeFile();

// The recorded lines (message text only) since start or since clearRecorded.
std::vector<std::string> recorded();
void clearRecorded();
// Lines are numbered from the start of the process; recordedCount is the number
// of the next line. True when a line numbered >= from contains text.
bool recordedContains(const std::string& text, size_t from = 0, size_t* found = nullptr);
size_t recordedCount();
// Lines logged at error level or worse, counted from the start of the process
// (clearRecorded does not reset them). errorsFrom gives those numbered from
// `mark` on that are still kept and moves `mark` past the last one.
size_t errorCount();
std::vector<std::string> errorsFrom(size_t& mark);

// Input bytes fit for a log line: well-formed UTF-8 characters as they are,
// other bytes, control characters (C0 and C1) and the line and paragraph
// separators U+2028 and U+2029 written as \xNN a byte, at most `maxBytes` of
// the input (cut between characters, never inside one, marked with "...").
std::string printable(std::string_view bytes, size_t maxBytes = std::string_view::npos);

template <typename... Args>
void info(spdlog::format_string_t<Args...> f, Args&&... a) {
  logger().info(f, std::forward<Args>(a)...);
}
template <typename... Args>
void warn(spdlog::format_string_t<Args...> f, Args&&... a) {
  logger().warn(f, std::forward<Args>(a)...);
}
template <typename... Args>
void error(spdlog::format_string_t<Args...> f, Args&&... a) {
  logger().error(f, std::forward<Args>(a)...);
}
template <typename... Args>
void debug(spdlog::format_string_t<Args...> f, Args&&... a) {
  logger().debug(f, std::forward<Args>(a)...);
}

}  // namespace platform::log
