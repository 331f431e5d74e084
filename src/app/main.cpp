#include "CommandLine.h"
#include "Game.h"
#include "ProgramInfo.h"
#include "app/AppTypes.h"
#include "platform/Host.h"
#include "puzzle/Parallel.h"
#include "app/Explorer.h"

#include <algorithm>
#include <csignal>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

#ifdef __EMSCRIPTEN__
// In the browser the options come from the page's address ("?level=3" is
// "--level 3", tools/web/index.html), and shared links carry parameters of
// their own ("?utm_source=x") or values the game cannot take ("?level=0"):
// each option is read on its own, and one the game does not take is left
// out with one log line, so the game always starts. The page takes only the
// options that choose what to play: it has no headless mode, no scripts,
// and its data folder is fixed.
Options browserOptions(int argc, char** argv) {
  Options options;
  options.fallBackOnBadValues = true;
  const std::vector<std::string> pageOptions{"--scene",   "--difficulty",          "--level",
                                             "--adverts", "--leaderboard-offline", "--today"};
  std::vector<std::vector<std::string>> groups;  // an option and the values after it
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--", 0) == 0 || groups.empty())
      groups.push_back({argument});
    else
      groups.back().push_back(argument);
  }
  for (const auto& group : groups) {
    std::string given;
    for (const auto& part : group) given += (given.empty() ? "" : " ") + part;
    std::string why = "not an option of the page";
    if (std::find(pageOptions.begin(), pageOptions.end(), group.front()) != pageOptions.end()) {
      std::vector<const char*> argv{"slidora"};
      for (const auto& part : group) argv.push_back(part.c_str());
      Options trial = options;
      // The parser's own line is kept for ours.
      std::ostringstream said;
      std::streambuf* console = std::cerr.rdbuf(said.rdbuf());
      const auto stop = parseCommandLine(int(argv.size()), argv.data(), trial, SLIDORA_VERSION);
      std::cerr.rdbuf(console);
      if (!stop) {
        options = trial;
        continue;
      }
      why = said.str();
      while (!why.empty() && why.back() == '\n') why.pop_back();
    }
    std::cerr << "[warning] page option \"" << given << "\" ignored: " << why << "\n";
  }
  return options;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  Options options = browserOptions(argc, argv);
#else
  Options options;
  if (const auto stop = parseCommandLine(argc, argv, options, SLIDORA_VERSION)) return *stop;
#endif
#ifdef __EMSCRIPTEN__
  // The page mounts the browser's persistent storage here before main()
  // (tools/web/pre.js).
  if (options.dataDir.empty()) options.dataDir = "/data";
#endif

#ifdef SIGXFSZ
  // A file that reaches the process's size limit then fails to grow, which
  // the store and the log handle, instead of killing the game.
  std::signal(SIGXFSZ, SIG_IGN);
#endif

  // The puzzle library's parallel loops use threads only where the
  // platform can start them.
  puzzle::allowThreads(platform::host::threadsAvailable());
  registerAllTypes();
#ifndef __EMSCRIPTEN__
  if (options.monkey) {
    options.headless = true;
    return explorer::run(options);
  }
#endif
  Game game;
  if (!game.start(options)) return game.startFailureCode();
  return game.run();
}
