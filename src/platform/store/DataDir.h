#pragma once
// Where the player's own files live (the preference store, the log): one
// folder per user, chosen once at start-up. Tests and tools point it elsewhere
// with an explicit path or SLIDORA_DATA_DIR so they never touch a player's data.
#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

class DataDir {
 public:
  // Everything the choice depends on. Empty strings mean "not given".
  struct Sources {
    std::filesystem::path option;  // the game's --data-dir DIR
    std::string dataDirVariable;   // SLIDORA_DATA_DIR
    std::string xdgDataHome;       // XDG_DATA_HOME
    std::string home;              // HOME
  };

  enum class Origin { Option, Variable, XdgDataHome, Home, WorkingDirectory };

  struct Choice {
    std::filesystem::path path;
    Origin origin;
  };

  // Reads SLIDORA_DATA_DIR, XDG_DATA_HOME and HOME from the process environment.
  static Sources fromEnvironment(const std::filesystem::path& option = {});

  // The first usable source wins: the option, then SLIDORA_DATA_DIR, then
  // $XDG_DATA_HOME/slidora, then ~/.local/share/slidora, then "slidora-data" in
  // the working directory. Touches nothing on disk.
  static Choice choose(const Sources& sources);

  // Chooses from the environment and creates the folder when missing. Falling
  // back to the working directory logs a warning; a folder that cannot be
  // created logs an error and the path is returned anyway (the store then
  // keeps its values in memory).
  static std::filesystem::path resolve(const std::filesystem::path& option = {});

  // resolve() in two steps, for a caller that must check the folder before
  // anything is logged: prepare() chooses and creates it silently, report()
  // then writes the lines resolve() would have written.
  struct Prepared {
    std::filesystem::path path;
    Origin origin;
    std::error_code error;
    bool usable;
  };
  static Prepared prepare(const std::filesystem::path& option = {});
  static void report(const Prepared& prepared);
};

}  // namespace platform
