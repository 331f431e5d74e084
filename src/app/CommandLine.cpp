#include "CommandLine.h"

#include "puzzle/DailyPuzzle.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

constexpr int kLowestDifficulty = 0;
constexpr int kHighestDifficulty = 4;

// A whole decimal number filling the whole text, within int.
std::optional<int> wholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

// The first bad value among the options read, as the line to print.
std::optional<std::string> refusal(const Options& options, const std::optional<std::string>& difficulty,
                                   const std::string& adverts) {
  if (difficulty) {
    const std::optional<int> value = wholeNumber(*difficulty);
    if (!value || *value < kLowestDifficulty || *value > kHighestDifficulty)
      return "--difficulty must be " + std::to_string(kLowestDifficulty) + ".." + std::to_string(kHighestDifficulty);
  }
  if (adverts != "never" && adverts != "always" && adverts != "settings")
    return std::string("--adverts must be never, always or settings");
  if (!options.script.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(options.script, ec))
      return "--script must be a file that exists: " + options.script.string();
  }
  return std::nullopt;
}

}  // namespace

std::string levelRangeMessage(int count, int difficulty) {
  if (count < 1) return "--level: difficulty " + std::to_string(difficulty) + " has no levels";
  return "--level must be 1.." + std::to_string(count) + " for difficulty " + std::to_string(difficulty);
}

std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& options, const std::string& version) {
  CLI::App app{"Slidora, a sliding-block puzzle game"};
  app.set_version_flag("--version", "slidora " + version);
  // Ranges are checked below, so that each bad value gets one line of ours
  // instead of the parser's (which names a range of the whole type).
  std::optional<std::string> difficulty;
  std::optional<std::string> level;
  app.add_flag("--headless", options.headless, "Draw offscreen with a fixed 1/60 s clock, no window or sound");
  app.add_option("--data-dir", options.dataDir, "Keep the store and the log in this folder");
  app.add_option("--scene", options.scene, "Start at this scene instead of the first of the scene list");
  app.add_option("--script", options.script, "Run this script against the game and exit with its result");
  app.add_option("--difficulty", difficulty, "Difficulty (0-4) of the level the game scene starts with")
      ->type_name("INT");
  app.add_option("--level", level, "Level (1-based) the game scene starts with")->type_name("INT");
  app.add_option("--adverts", options.adverts, "Advert networks fill every request (always), none (never) or as set");
  app.add_flag("--leaderboard-offline", options.leaderboardOffline, "The leaderboard cannot be reached this run");
  app.add_option("--today", options.today, "Take this date (YYYY-MM-DD) for today: the daily puzzle and its streak");
  std::optional<std::string> monkey;
  std::optional<std::string> monkeySteps;
  app.add_option("--monkey", monkey, "Explore with random input from this seed (headless), checking after each step");
  app.add_option("--monkey-steps", monkeySteps, "Steps of the random-input explorer (default 2000)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << e.what() << " (--help lists the options)\n";
    return 1;
  }
  if (const auto line = refusal(options, difficulty, options.adverts)) {
    std::cerr << *line << "\n";
    return 1;
  }
  if (options.today && !puzzle::parseDate(*options.today)) {
    std::cerr << "--today must be a date YYYY-MM-DD\n";
    return 1;
  }
  if (difficulty) options.difficulty = wholeNumber(*difficulty);
  // Text that is no number, or one beyond int, is out of every range: the
  // game then refuses it with the level count, once the pack is known.
  if (level) options.level = wholeNumber(*level).value_or(0);
  if (monkey) {
    uint64_t seed = 0;
    const char* end = monkey->data() + monkey->size();
    const auto [stop, error] = std::from_chars(monkey->data(), end, seed);
    if (error != std::errc() || stop != end || monkey->empty()) {
      std::cerr << "--monkey must be a whole number (the seed)\n";
      return 1;
    }
    options.monkey = seed;
  }
  if (monkeySteps) {
    const std::optional<int> steps = wholeNumber(*monkeySteps);
    if (!steps || *steps < 1) {
      std::cerr << "--monkey-steps must be a whole number from 1\n";
      return 1;
    }
    options.monkeySteps = *steps;
  }
  return std::nullopt;
}
