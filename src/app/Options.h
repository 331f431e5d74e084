#pragma once
// Command-line options of the game.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct Options {
  bool headless = false;
  std::filesystem::path dataDir;  // empty: the player's data directory
  std::string scene;              // empty: the first scene of the scene list
  std::filesystem::path script;   // empty: play normally
  std::optional<int> difficulty;  // the level the scene "Game" starts with
  std::optional<int> level;
  std::string adverts = "settings";  // every advert network fills: never, always, or as its settings say
  bool leaderboardOffline = false;   // the local player cannot sign in to the leaderboard
  std::optional<std::string> today;  // YYYY-MM-DD taken for today's date (checked when parsed)
  std::optional<uint64_t> monkey;    // the random-input explorer's seed
  int monkeySteps = 2000;            // steps of the explorer's walk
  // A level or scene that does not exist starts the game as without the
  // option (with a log line) instead of refusing to start: the browser's
  // options come from an address anyone can edit.
  bool fallBackOnBadValues = false;
};
