#include "Game.h"
#include "Options.h"
#include "app/AppTypes.h"

#include <CLI/CLI.hpp>

#include <csignal>

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Slidora, a sliding-block puzzle game"};
  app.add_flag("--headless", options.headless, "Draw offscreen with a fixed 1/60 s clock, no window or sound");
  app.add_option("--data-dir", options.dataDir, "Keep the store and the log in this folder");
  app.add_option("--scene", options.scene, "Start at this scene instead of the first of the scene list");
  app.add_option("--script", options.script, "Run this script against the game and exit with its result")
      ->check(CLI::ExistingFile);
  app.add_option("--difficulty", options.difficulty, "Difficulty (0-4) of the level the game scene starts with")
      ->check(CLI::Range(0, 4));
  app.add_option("--level", options.level, "Level (1-based) the game scene starts with")->check(CLI::PositiveNumber);
  app.add_option("--adverts", options.adverts, "Advert networks fill every request (always), none (never) or as set")
      ->check(CLI::IsMember({"never", "always", "settings"}));
  app.add_flag("--leaderboard-offline", options.leaderboardOffline, "The leaderboard cannot be reached this run");
  CLI11_PARSE(app, argc, argv);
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

  registerAllTypes();
  Game game;
  if (!game.start(options)) return game.startFailureCode();
  return game.run();
}
