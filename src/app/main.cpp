#include "CommandLine.h"
#include "Game.h"
#include "ProgramInfo.h"
#include "app/AppTypes.h"
#include "platform/Host.h"
#include "puzzle/Parallel.h"
#include "app/Explorer.h"

#include <csignal>

int main(int argc, char** argv) {
  Options options;
  if (const auto stop = parseCommandLine(argc, argv, options, SLIDORA_VERSION)) return *stop;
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
