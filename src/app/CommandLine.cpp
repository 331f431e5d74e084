#include "CommandLine.h"

#include "puzzle/DailyPuzzle.h"

#ifndef __EMSCRIPTEN__
#include <CLI/CLI.hpp>
#endif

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

namespace {

// The options' texts whose values are checked after reading, so that each
// bad value gets one line of ours instead of the parser's (which names a
// range of the whole type).
struct Given {
  std::optional<std::string> difficulty;
  std::optional<std::string> level;
  std::optional<std::string> monkey;
  std::optional<std::string> monkeySteps;
};

// One option of the game: its name, its help line, the kind of value it
// takes (none for a flag) and where the value goes.
struct Rule {
  const char* name;
  const char* help;
  const char* valueType;
  void (*take)(Options&, Given&, const std::string& value);
};

// Every option, once: the desktop's parser and the page's reader both read
// their options from this table.
constexpr Rule kRules[] = {
    {"--headless", "Draw offscreen with a fixed 1/60 s clock, no window or sound", nullptr,
     [](Options& o, Given&, const std::string&) { o.headless = true; }},
    {"--data-dir", "Keep the store and the log in this folder", "TEXT",
     [](Options& o, Given&, const std::string& v) { o.dataDir = v; }},
    {"--scene", "Start at this scene instead of the first of the scene list", "TEXT",
     [](Options& o, Given&, const std::string& v) { o.scene = v; }},
    {"--script", "Run this script against the game and exit with its result", "TEXT",
     [](Options& o, Given&, const std::string& v) { o.script = v; }},
    {"--difficulty", "Difficulty (0-4) of the level the game scene starts with", "INT",
     [](Options&, Given& g, const std::string& v) { g.difficulty = v; }},
    {"--level", "Level (1-based) the game scene starts with", "INT",
     [](Options&, Given& g, const std::string& v) { g.level = v; }},
    {"--adverts", "Advert networks fill every request (always), none (never) or as set", "TEXT",
     [](Options& o, Given&, const std::string& v) { o.adverts = v; }},
    {"--leaderboard-offline", "The leaderboard cannot be reached this run", nullptr,
     [](Options& o, Given&, const std::string&) { o.leaderboardOffline = true; }},
    {"--today", "Take this date (YYYY-MM-DD) for today: the daily puzzle and its streak", "TEXT",
     [](Options& o, Given&, const std::string& v) { o.today = v; }},
    {"--monkey", "Explore with random input from this seed (headless), checking after each step", "TEXT",
     [](Options&, Given& g, const std::string& v) { g.monkey = v; }},
    {"--monkey-steps", "Steps of the random-input explorer (default 2000)", "TEXT",
     [](Options&, Given& g, const std::string& v) { g.monkeySteps = v; }},
};

#ifndef __EMSCRIPTEN__
// The desktop's command line, by CLI11: --help, --version, --name=value and
// its own lines for what it cannot read.
std::optional<int> readArguments(int argc, const char* const* argv, Options& options, Given& given,
                                 const std::string& version) {
  CLI::App app{"Slidora, a sliding-block puzzle game"};
  app.set_version_flag("--version", "slidora " + version);
  for (const Rule& rule : kRules) {
    const auto take = rule.take;
    if (rule.valueType)
      app.add_option_function<std::string>(
             rule.name, [&options, &given, take](const std::string& value) { take(options, given, value); }, rule.help)
          ->type_name(rule.valueType);
    else
      app.add_flag_callback(
          rule.name, [&options, &given, take] { take(options, given, {}); }, rule.help);
  }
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
  return std::nullopt;
}
#else
// The page's options (its query string, see tools/web/pre.js) need no full
// command-line parser, whose code the page would download: "--name value",
// "--name=value" and a flag alone, by the same table.
std::optional<int> readArguments(int argc, const char* const* argv, Options& options, Given& given,
                                 const std::string&) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    std::optional<std::string> value;
    if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    const Rule* rule = nullptr;
    for (const Rule& candidate : kRules)
      if (name == candidate.name) rule = &candidate;
    if (!rule) {
      std::cerr << "The following argument was not expected: " << argv[i] << "\n";
      return 1;
    }
    if (!rule->valueType) {
      if (value) {
        std::cerr << name << " takes no value\n";
        return 1;
      }
    } else if (!value) {
      if (i + 1 == argc) {
        std::cerr << name << ": 1 required " << rule->valueType << " missing\n";
        return 1;
      }
      value = argv[++i];
    }
    rule->take(options, given, value.value_or(""));
  }
  return std::nullopt;
}
#endif

}  // namespace

std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& options, const std::string& version) {
  Given given;
  if (const auto stop = readArguments(argc, argv, options, given, version)) return stop;
  const std::optional<std::string>& difficulty = given.difficulty;
  const std::optional<std::string>& level = given.level;
  const std::optional<std::string>& monkey = given.monkey;
  const std::optional<std::string>& monkeySteps = given.monkeySteps;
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
