/*
 * Carries out the level tool's commands by passing their arguments to the puzzle library and
 * turning the results into text. Each run function returns 0 on success and 1 on failure, which it
 * reports through error, while results go to the given stream or, for runGeneratePacks, to files.
 * The pack files named 0.txt, 1.txt and so on link two commands: runGeneratePacks writes them and
 * runFullSoakScript reads the first five from a folder.
 */
#include "LevelCommands.h"

#include "Messages.h"
#include "RecordLine.h"
#include "SoakScript.h"
#include "puzzle/DailyPuzzle.h"
#include "puzzle/FreshLevels.h"
#include "puzzle/PackCheck.h"
#include "puzzle/Parallel.h"
#include "puzzle/PackPlan.h"
#include "puzzle/Record.h"
#include "puzzle/SolveReport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace levels {
namespace {

// Returns false if the file cannot be opened; an empty file succeeds with empty text. Binary mode
// keeps line endings byte for byte, so a carriage return stays at the end of a line.
bool readFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  content << file.rdbuf();
  text = content.str();
  return !file.bad();
}

}  // namespace

int runSolve(std::istream& in, std::ostream& out, const puzzle::SolveOptions& options) {
  int status = 0;
  std::string line;
  // getline yields no element for the text after a final line feed, so the
  // empty end of a pack file is skipped; an empty line elsewhere is an error.
  while (std::getline(in, line)) {
    const puzzle::SolveReport report = puzzle::solveReport(line, options);
    // A bad line sets the final status but does not stop the loop, so the output keeps one report
    // per input line, in the same order.
    if (report.isError) status = 1;
    out << report.json << '\n';
  }
  return status;
}

int runCheck(const CheckOptions& options, std::ostream& out) {
  std::vector<puzzle::PackText> packs;
  for (const std::string& path : options.files) {
    puzzle::PackText pack;
    pack.name = path;
    if (!readFile(path, pack.text)) {
      error("cannot read the level pack " + path);
      return 1;
    }
    // Rules are layered: those tied to the pack's name, or the defaults if it has none, then the
    // move limits where the caller set them. The overrides must come after this assignment, which
    // replaces the whole struct.
    pack.rules = puzzle::rulesForPackName(path).value_or(puzzle::PackRules{});
    if (options.minMoves) pack.rules.minMoves = *options.minMoves;
    if (options.maxMoves) pack.rules.maxMoves = *options.maxMoves;
    // Unlike the move limits, this replaces the value from the name's rules in every case.
    pack.rules.levels = options.levels;
    packs.push_back(std::move(pack));
  }
  puzzle::PackCheckOptions checkOptions;
  checkOptions.threads = options.threads;
  // The product is taken in double before the cast, so fractions of a GiB count: 1.5 becomes
  // 1610612736 bytes.
  checkOptions.memoryBytes = size_t(options.memoryGib * double(size_t(1) << 30));
  const puzzle::PackCheckResult result = puzzle::checkPacks(packs, checkOptions);
  // Summaries are printed only once the whole set has passed, so one failing pack means no summary
  // lines at all.
  if (!result.ok) {
    error(result.problem);
    return 1;
  }
  for (const puzzle::PackSummary& pack : result.packs) {
    out << pack.name << ": " << pack.levels << " levels, " << pack.minMoves << ".." << pack.maxMoves
        << " moves\n";
  }
  return 0;
}

int runGenerate(const puzzle::GeneratorOptions& options, int count, uint64_t maxAttempts, unsigned threads,
                std::ostream& out) {
  const std::vector<puzzle::GeneratedLevel> levels = puzzle::generateLevels(options, count, maxAttempts, threads);
  // Levels that were found are written even when there are too few, so a status of 1 can come with
  // usable partial output.
  for (const puzzle::GeneratedLevel& level : levels) out << recordLine(level.level, level.moves) << '\n';
  if (int(levels.size()) < count) {
    error("found only " + std::to_string(levels.size()) + " of " + std::to_string(count) + " levels of " +
          std::to_string(options.minMoves) + ".." + std::to_string(options.maxMoves) + " moves in " +
          std::to_string(maxAttempts) + " attempts");
    return 1;
  }
  return 0;
}

int runDaily(const std::string& date, std::ostream& out) {
  const std::optional<puzzle::CalendarDate> day = puzzle::parseDate(date);
  if (!day) {
    // The rejected text goes through printableText with a limit of 40, as it may hold anything.
    // Further down the date has already parsed and is quoted as it is.
    error("not a date of the form YYYY-MM-DD: " + puzzle::printableText(date, 40));
    return 1;
  }
  const std::optional<puzzle::FreshLevel> level = puzzle::dailyPuzzle(*day);
  if (!level) {
    error("no attempt for " + date + " passed its proof");
    return 1;
  }
  out << puzzle::levelRecordLine(level->level, level->moves) << '\n';
  return 0;
}

int runEndless(int difficulty, uint64_t seed, int count, unsigned threads, std::ostream& out) {
  // One slot per level lets the parallel tasks write without a lock, and the later loop prints by
  // index whatever order they finish in. count must not be negative, since the cast would turn it
  // into a huge size.
  std::vector<std::optional<puzzle::FreshLevel>> made(static_cast<size_t>(count));
  puzzle::parallelFor(made.size(), threads, [&](size_t i) {
    // The seed depends on the level's index, not on which thread takes it or when.
    made[i] = puzzle::makeFreshLevel(difficulty, puzzle::endlessSeed(seed, difficulty, i));
  });
  for (size_t i = 0; i < made.size(); ++i) {
    // Lines before the gap are already out by now: if made[2] is empty, two levels are printed and
    // the error names level 3.
    if (!made[i]) {
      error("endless level " + std::to_string(i + 1) + " of difficulty " + std::to_string(difficulty) +
            ": no attempt passed its proof");
      return 1;
    }
    out << puzzle::levelRecordLine(made[i]->level, made[i]->moves) << '\n';
  }
  return 0;
}

int runFullSoakScript(const std::string& dir, std::ostream& out) {
  std::vector<std::vector<std::string>> packs;
  // The position in packs is the number in the file name, so all five files must be readable; the
  // first that is not ends the run before anything is written.
  for (int d = 0; d < 5; ++d) {
    const std::string path = (std::filesystem::path(dir) / (std::to_string(d) + ".txt")).string();
    std::string text;
    if (!readFile(path, text)) {
      error("cannot read the level pack " + path);
      return 1;
    }
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    packs.push_back(std::move(lines));
  }
  std::string problem;
  if (!writeFullSoakScript(packs, out, &problem)) {
    error(dir + ": " + problem);
    return 1;
  }
  return 0;
}

int runSoakScript(const std::string& packFile, int difficulty, int first, int passed, std::ostream& out) {
  std::string text;
  if (!readFile(packFile, text)) {
    error("cannot read the level pack " + packFile);
    return 1;
  }
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line feed adds no empty element, but blank lines inside the pack are kept and so hold
  // their place in the numbering.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string problem;
  if (!writeSoakScript(difficulty, lines, out, &problem, first, passed)) {
    error(packFile + ": " + problem);
    return 1;
  }
  return 0;
}

int runGeneratePacks(const std::string& dir, uint64_t seed, unsigned threads) {
  puzzle::PackBuildOptions options;
  options.seed = seed;
  options.threads = threads;
  options.progress = [](std::string_view line) { info(line); };
  const puzzle::PackBuild build = puzzle::buildPacks(puzzle::shippedPackPlan(), options);
  if (!build.ok) {
    error(build.error);
    return 1;
  }
  // From here on this local hides the error function, hence the levels:: prefix below. A folder
  // that cannot be created is not reported at this point; it shows up when the first partial file
  // fails to open.
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  for (size_t d = 0; d < build.packs.size(); ++d) {
    const std::filesystem::path path = std::filesystem::path(dir) / (std::to_string(d) + ".txt");
    // Written beside the pack and renamed over it, so a failed run leaves the old pack whole.
    std::filesystem::path partial = path;
    partial += ".partial";
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    for (const puzzle::GeneratedLevel& level : build.packs[d]) file << recordLine(level.level, level.moves) << '\n';
    // Closing before the test flushes the buffer, so a write that fails only at the end, on a full
    // disk for instance, is caught before the rename. A failed open is caught here as well.
    file.close();
    if (!file) {
      levels::error("cannot write the level pack " + partial.string());
      return 1;
    }
    // Packs are replaced one at a time: if number 2 fails, 0 and 1 are already new while the later
    // ones are still the old files.
    std::filesystem::rename(partial, path, error);
    if (error) {
      levels::error("cannot replace the level pack " + path.string() + ": " + error.message());
      return 1;
    }
    info("wrote " + path.string());
  }
  return 0;
}

}  // namespace levels
