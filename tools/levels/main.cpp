// slidora-levels: solves, generates and checks level packs.
#include "LevelCommands.h"
#include "Messages.h"
#include "ProgramInfo.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

// Each option is bound by reference to a local variable, so these variables must live until the
// parse has run and their initial values serve as the defaults. Nothing is computed before the
// parse; afterwards one command function runs, and its result becomes the exit status of the
// process.
int main(int argc, char** argv) {
  CLI::App app{"Solves, generates and checks Slidora level packs (one JSON level record per line)."};
  app.set_version_flag("--version", std::string("slidora-levels ") + SLIDORA_VERSION);
  // Exactly one subcommand must be given: none or two end in a parse error. The dispatch at the
  // end relies on this, since it runs the first subcommand it finds set.
  app.require_subcommand(1);
  // Subcommands copy this setting from the app when they are added, so it has to be set before the
  // first add_subcommand.
  app.fallthrough();  // --threads may follow the subcommand too
  // One value shared by generate, check, endless and generate-packs; the other subcommands accept
  // the option but are not passed it.
  unsigned threads = 0;
  app.add_option("--threads", threads, "Threads to use; 0 uses every core")->capture_default_str();

  // The default shown in the help comes from the SolveOptions struct itself, because
  // capture_default_str reads the variable as it stands now. A changed default in the library
  // therefore shows up here without an edit.
  puzzle::SolveOptions solveOptions;
  std::string solveFile;
  CLI::App* solve = app.add_subcommand(
      "solve",
      "Solve each record line of FILE (or standard input). Prints one JSON object per line: "
      "{\"moves\":N,\"solution\":[[x,y,d],...]} where each step slides the block whose lowest-left cell is "
      "(x,y) by d cells along its axis (negative: left or down); {\"moves\":null} when there is no solution; "
      "{\"error\":\"...\"} for a line that is not a sound level. The empty text after a final line feed is "
      "skipped. Exits 1 when some line had an error.");
  // Unlike the pack files of check, this name has no existence check at parse time, so the
  // dispatch below has to deal with a file that does not open.
  solve->add_option("FILE", solveFile, "Pack file; standard input when absent");
  solve->add_option("--max-states", solveOptions.maxStates, "Give up after this many positions")
      ->capture_default_str();

  puzzle::GeneratorOptions generatorOptions;
  int count = 1;
  uint64_t maxAttempts = 100000;
  CLI::App* generate = app.add_subcommand(
      "generate",
      "Print COUNT new levels whose minimum moves lie in MIN..MAX, with \"s\":{\"moves\":N}, ordered by moves. "
      "Each attempt lays out random blocks, may change the layout step by step towards the range (--climb), "
      "takes the position farthest from any goal and drops every block the minimum does not need. "
      "The same options give the same levels.");
  generate->add_option("--seed", generatorOptions.seed, "Seed")->capture_default_str();
  generate->add_option("--min", generatorOptions.minMoves, "Fewest moves")->capture_default_str();
  generate->add_option("--max", generatorOptions.maxMoves, "Most moves")->capture_default_str();
  generate->add_option("--count", count, "Levels to print")->capture_default_str()->check(CLI::PositiveNumber);
  // Range includes both ends: 3 and 20 are accepted, 2 and 21 are refused during the parse, before
  // any generating starts.
  generate->add_option("--width", generatorOptions.width, "Board width")->capture_default_str()->check(CLI::Range(3, 20));
  generate->add_option("--height", generatorOptions.height, "Board height")->capture_default_str()->check(CLI::Range(3, 20));
  generate->add_option("--red-row", generatorOptions.redRow, "Row of the red block; negative: height / 2")
      ->capture_default_str();
  generate->add_option("--min-blocks", generatorOptions.minBlocks, "Fewest blocks besides the red one at first")
      ->capture_default_str();
  generate->add_option("--max-blocks", generatorOptions.maxBlocks, "Most blocks besides the red one at first")
      ->capture_default_str();
  generate->add_option("--climb", generatorOptions.climbSteps, "Layout changes tried per attempt")
      ->capture_default_str();
  generate->add_option("--long-percent", generatorOptions.longPercent, "Share of three-cell blocks")
      ->capture_default_str()->check(CLI::Range(0, 100));
  generate->add_option("--attempts", maxAttempts, "Give up after this many attempts")->capture_default_str();

  levels::CheckOptions checkOptions;
  CLI::App* check = app.add_subcommand(
      "check",
      "Check pack files; exit 1 with a message naming file and line at the first problem. Checked: the record "
      "format as the writer makes it (members b, e, w, h, s in order, compact, s = {\"moves\":N}), the number "
      "of levels and the final line feed, a sound layout with the exit on the right edge of the red row, a "
      "solution whose minimum equals the stored one, the range of moves, moves never falling from one level to "
      "the next (nor from the last level of difficulty d to the first of d+1 when checked in that order), no "
      "block that could go without changing the minimum, and no puzzle twice in all the files (blocks in "
      "another order or the board mirrored top to bottom count as the same). The range comes from a file "
      "named 0.txt .. 4.txt: 1-10, 10-18, 18-26, 26-34, 34 or more with the last ten levels at 40 or more; "
      "--min/--max override it.");
  // Takes one or more files and keeps them in the order typed. That order matters, because the
  // moves at the end of one difficulty are compared with the start of the next. Each name is
  // tested for existence on its own.
  check->add_option("FILE", checkOptions.files, "Pack files")->required()->check(CLI::ExistingFile);
  // The target is an optional that stays empty unless the option is given, so an absent limit
  // differs from any number, 0 included, and the range from the file name can still apply.
  check->add_option("--min", checkOptions.minMoves, "Fewest moves a level may need");
  check->add_option("--max", checkOptions.maxMoves, "Most moves a level may need");
  check->add_option("--levels", checkOptions.levels, "Levels per pack")->capture_default_str();
  check->add_option("--memory", checkOptions.memoryGib,
                    "GiB of memory all the searches share; a level that needs more fails with a message")
      ->capture_default_str()->check(CLI::Range(0.001, 1024.0));

  // A relative default, resolved against the current working directory, so running without DIR
  // from another folder writes somewhere else.
  std::string packDir = "resources/slidora";
  uint64_t packSeed = 1;
  CLI::App* packs = app.add_subcommand(
      "generate-packs",
      "Generate the five shipped packs 0.txt .. 4.txt into DIR from a seed: the same seed gives the same packs "
      "with any number of threads. Takes minutes on many cores.");
  packs->add_option("DIR", packDir, "Output folder")->capture_default_str();
  packs->add_option("--seed", packSeed, "Seed")->capture_default_str();

  int soakDifficulty = 0;
  std::string soakPack;
  CLI::App* soak = app.add_subcommand(
      "soak-script",
      "Print a game script that plays every level of the pack FILE (difficulty D) by the solver's solutions "
      "through real drags and the screens a player uses, and checks the stored progress after each level.");
  soak->add_option("FILE", soakPack, "Pack file")->required()->check(CLI::ExistingFile);
  // Required because the script contains the number itself: it goes into the launch arguments and
  // into the names of the stored values checked, such as levelPassed4 for difficulty 4.
  soak->add_option("--difficulty", soakDifficulty, "The pack's difficulty")->required()->check(CLI::Range(0, 4));
  // These two describe the store the script will meet. Levels count from 1 here, while writeLevels
  // turns them into 0-based line indexes: 3 starts at index 2. With 5 levels passed already,
  // winning level 3 still expects a stored count of 5, the larger of 5 and 3.
  int soakFirst = 1;
  int soakPassed = 0;
  soak->add_option("--from", soakFirst, "The level (1-based) to start at")->capture_default_str()->check(CLI::Range(1, 1000));
  soak->add_option("--passed", soakPassed, "Levels of the difficulty the store has passed already")
      ->capture_default_str()->check(CLI::Range(0, 1000));

  // No starting level or passed count here: writeFullSoakScript begins every difficulty at level 1
  // with nothing passed, so the script expects a fresh store.
  std::string soakAllDir;
  CLI::App* soakAll = app.add_subcommand(
      "soak-all",
      "Print one game script that plays the five packs DIR/0.txt .. DIR/4.txt from launch: the main menu, level "
      "selection, every level by the solver's solution through real drags and the win panel's Next, and back to "
      "level selection after each difficulty, checking the stored progress after each level.");
  soakAll->add_option("DIR", soakAllDir, "Folder of the packs")->required()->check(CLI::ExistingDirectory);

  // Kept as plain text and not validated by the parser; runDaily returns 1 when it is not a date.
  std::string dailyDate;
  CLI::App* daily = app.add_subcommand(
      "daily",
      "Print the daily puzzle of DATE (YYYY-MM-DD) as the game makes it: one record line with "
      "\"s\":{\"moves\":N}, proven like every made level (the solver's minimum, no needless block). Monday "
      "comes from difficulty 0, Tuesday 1, Wednesday and Thursday 2, Friday 3, Saturday 4, Sunday 1.");
  daily->add_option("DATE", dailyDate, "The date, YYYY-MM-DD")->required();

  int endlessDifficulty = 0;
  uint64_t endlessSeed = 1;
  int endlessCount = 1;
  CLI::App* endless = app.add_subcommand(
      "endless",
      "Print COUNT endless levels of difficulty D from SEED, one record line each with \"s\":{\"moves\":N}, "
      "each proven (the solver's minimum within the difficulty's band, no needless block). Seed 1 gives the "
      "game's own endless levels, the first line the one it opens with nothing solved.");
  endless->add_option("--difficulty", endlessDifficulty, "Difficulty 0-4")->required()->check(CLI::Range(0, 4));
  endless->add_option("--seed", endlessSeed, "Seed")->capture_default_str();
  endless->add_option("--count", endlessCount, "Levels to print")->capture_default_str()->check(CLI::Range(1, 100000));

  // On a bad option, and also for --help and --version, this macro prints the text and returns
  // from main. Every option must be registered above it, and the variables hold the user's values,
  // already checked against their ranges, only below it.
  CLI11_PARSE(app, argc, argv);
  // A subcommand converts to true when it was named on the command line. As only one can be, the
  // order of these tests does not affect the result. Answers go to standard output, apart from the
  // messages on standard error, so they can be piped.
  if (*daily) return levels::runDaily(dailyDate, std::cout);
  if (*endless) return levels::runEndless(endlessDifficulty, endlessSeed, endlessCount, threads, std::cout);
  if (*soak) return levels::runSoakScript(soakPack, soakDifficulty, soakFirst, soakPassed, std::cout);
  if (*soakAll) return levels::runFullSoakScript(soakAllDir, std::cout);

  if (*solve) {
    // An empty name means FILE was not given, so the records come from standard input.
    if (solveFile.empty()) return levels::runSolve(std::cin, std::cout, solveOptions);
    // Binary mode keeps line endings as stored on platforms that would otherwise translate them.
    // The stream is a local that stays open until runSolve has returned.
    std::ifstream file(solveFile, std::ios::binary);
    if (!file) {
      levels::error("cannot read the level pack " + solveFile);
      return 1;
    }
    return levels::runSolve(file, std::cout, solveOptions);
  }
  if (*generate) return levels::runGenerate(generatorOptions, count, maxAttempts, threads, std::cout);
  if (*check) {
    // Copied only now because check reads the thread count from its own options struct, and the
    // shared variable has its final value only after the parse.
    checkOptions.threads = threads;
    return levels::runCheck(checkOptions, std::cout);
  }
  if (*packs) return levels::runGeneratePacks(packDir, packSeed, threads);
  return 0;
}
