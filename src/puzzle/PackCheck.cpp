/*
 * Checks level packs in three passes: each line is parsed and validated, the solver runs on the
 * levels in parallel, then the outcomes are compared with the pack rules in file order. The passes
 * share one table indexed by pack and line, and the first must finish before a search starts, so a
 * malformed line ends the check without solver work. Searches only record their outcome in the
 * table; the last pass turns outcomes into messages, which keeps the reported problem independent
 * of thread timing.
 */
#include "puzzle/PackCheck.h"

#include "puzzle/Board.h"
#include "puzzle/Record.h"
#include "puzzle/LevelReader.h"
#include "puzzle/LevelValidation.h"
#include "puzzle/MemoryBudget.h"
#include "puzzle/NeedlessBlocks.h"
#include "puzzle/Parallel.h"
#include "puzzle/PuzzleIdentity.h"
#include "puzzle/Solver.h"

#include <cmath>
#include <map>
#include <new>

namespace puzzle {
namespace {

// The first pass fills level and storedMoves, and a search fills the rest. Each job writes one
// entry of its own, so the entries need no lock.
struct ParsedLine {
  Level level;
  int storedMoves = 0;
  int moves = -1;  // solver's minimum, -1 when unsolvable
  int needlessBlock = -1;
  std::string memoryProblem;  // the searches could not be finished for want of memory
};

// Leads from a flat job number to its entry, and lets a repeated puzzle name the line it repeats.
struct Location {
  size_t pack;
  size_t line;  // from 0
};

std::string where(const PackText& pack, size_t line) { return pack.name + " line " + std::to_string(line + 1); }

// The views point into the given text, which must outlive them. The result has at least one item,
// and a text ending in a line feed gives an empty last one: "a\nb\n" becomes "a", "b" and "".
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

bool hasKeys(const Record& object, std::initializer_list<const char*> keys) {
  // Equal sizes keep the member iterator inside the object while it steps along with the keys.
  if (!object.is_object() || object.size() != keys.size()) return false;
  auto member = object.begin();
  for (const char* key : keys) {
    if (member.key() != key) return false;
    ++member;
  }
  return true;
}

// Written as a whole number (no point, no exponent) of a sane size.
bool isWrittenWhole(const Record& value) { return value.is_number_integer() && std::fabs(value.get<double>()) < 1e9; }

// Every number of the record is written as a whole number.
bool allWhole(const Record& value) {
  if (value.is_number()) return value.is_number_integer();
  if (value.is_structured())
    for (const Record& item : value)
      if (!allWhole(item)) return false;
  return true;
}

// The layout of one record as the writer makes it; empty when it matches.
std::string formatProblem(std::string_view line, const Record& record) {
  if (!hasKeys(record, {"b", "e", "w", "h", "s"})) {
    return "the record must have the members \"b\", \"e\", \"w\", \"h\", \"s\" in this order";
  }
  const Record& blocks = record["b"];
  if (!blocks.is_array()) return "\"b\" is not an array";
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!hasKeys(blocks[i], {"x", "y", "w", "h"})) {
      return "block " + std::to_string(i) + " must have the members \"x\", \"y\", \"w\", \"h\" in this order";
    }
  }
  if (!hasKeys(record["e"], {"x", "y"})) return "\"e\" must have the members \"x\", \"y\" in this order";
  const Record& stored = record["s"];
  // The bound in isWrittenWhole also ensures that the later read of this number as an int fits.
  if (!hasKeys(stored, {"moves"}) || !isWrittenWhole(stored["moves"])) {
    return "\"s\" must be {\"moves\": N} with N a whole number";
  }
  // Writing the record again and comparing catches spaces and other spellings, but 5.0 would come
  // back as 5.0, so allWhole has to refuse it separately.
  if (!allWhole(record) || dumpRecord(record) != line)
    return "the record is not written in compact form (no spaces, whole numbers)";
  return {};
}

}  // namespace

std::optional<PackRules> rulesForPackName(std::string_view fileName) {
  // Both slash styles count, so "packs/3.txt" is judged as "3.txt".
  const size_t slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  if (fileName.size() != 5 || fileName.substr(1) != ".txt" || fileName[0] < '0' || fileName[0] > '4') {
    return std::nullopt;
  }
  // Neighbouring ranges share an end: "2.txt" allows 18 to 26 moves and "3.txt" 26 to 34. The last
  // upper bound equals the default of PackRules.
  static constexpr int kRanges[5][2] = {{1, 10}, {10, 18}, {18, 26}, {26, 34}, {34, 1 << 20}};
  PackRules rules;
  rules.difficulty = fileName[0] - '0';
  rules.minMoves = kRanges[rules.difficulty][0];
  rules.maxMoves = kRanges[rules.difficulty][1];
  if (rules.difficulty == 4) {
    rules.tailLevels = 10;
    rules.tailMinMoves = 40;
  }
  return rules;
}

PackCheckResult checkPacks(const std::vector<PackText>& packs, unsigned threads) {
  PackCheckOptions options;
  options.threads = threads;
  return checkPacks(packs, options);
}

PackCheckResult checkPacks(const std::vector<PackText>& packs, const PackCheckOptions& options) {
  PackCheckResult result;
  // Returns a copy of result with ok still false, so a failing check can leave in one statement.
  auto failAt = [&](const PackText& pack, size_t line, const std::string& text) {
    result.problem = where(pack, line) + ": " + text;
    return result;
  };

  // Format first: cheap, and nothing else is worth checking on a broken record.
  std::vector<std::vector<ParsedLine>> parsed(packs.size());
  // One entry per level in file order; its index is the job number of the searches.
  std::vector<Location> all;
  for (size_t p = 0; p < packs.size(); ++p) {
    const PackText& pack = packs[p];
    std::vector<std::string_view> lines = splitLines(pack.text);
    // Drops the empty item that follows the final line feed. An empty text therefore counts as
    // zero levels, not as one empty line.
    if (lines.back().empty()) {
      lines.pop_back();
    } else {
      result.problem = pack.name + ": the last line does not end with a line feed";
      return result;
    }
    if (int(lines.size()) != pack.rules.levels) {
      result.problem =
          pack.name + ": " + std::to_string(lines.size()) + " levels, expected " + std::to_string(pack.rules.levels);
      return result;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) return failAt(pack, i, "empty line");
      std::string error;
      const std::optional<Record> record = parseRecord(lines[i], &error);
      if (!record) return failAt(pack, i, error);
      if (const std::string problem = formatProblem(lines[i], *record); !problem.empty()) {
        return failAt(pack, i, problem);
      }
      std::optional<Level> level = levelFromJson(*record, &error);
      if (!level) return failAt(pack, i, error);
      if (const auto problem = findLevelProblem(*level)) return failAt(pack, i, *problem);
      if (level->exitX != level->width) {
        return failAt(pack, i,
                      "the exit must stand on the right edge (\"e\".\"x\" = " + std::to_string(level->width) + ")");
      }
      ParsedLine entry;
      entry.level = std::move(*level);
      entry.storedMoves = (*record)["s"]["moves"].get<int>();
      parsed[p].push_back(std::move(entry));
      all.push_back(Location{p, i});
    }
  }

  // The searches, one level per job, all drawing on one memory budget.
  MemoryBudget budget(options.memoryBytes);
  const std::string budgetText = std::to_string(options.memoryBytes >> 20) + " MiB";
  // False when the searches ran out of the budget; a failed allocation is
  // noted as the level's problem.
  auto search = [&](ParsedLine& entry) {
    // An exception leaving a thread's function would end the program, so a failed allocation is
    // caught inside the job. The search then returns true, because the message is already set and
    // no second run is wanted.
    try {
      SolveOptions solveOptions;
      solveOptions.budget = &budget;
      const SolveResult solved = solve(Board(entry.level), solveOptions);
      if (solved.status == SolveStatus::OutOfMemory) return false;
      entry.moves = solved.status == SolveStatus::Solved ? solved.moves : -1;
      // Without a solution there is no minimum to hold a smaller board against, so the block
      // search is skipped.
      if (entry.moves >= 0) {
        entry.needlessBlock = findNeedlessBlock(entry.level, entry.moves, SolveOptions().maxStates, &budget);
        if (entry.needlessBlock == kNeedlessUnknown) return false;
      }
    } catch (const std::bad_alloc&) {
      entry.memoryProblem = "the machine ran out of memory while checking the level";
    }
    return true;
  };
  // Chars rather than vector<bool>, whose packed bits would make neighbouring jobs write to the
  // same byte.
  std::vector<char> again(all.size(), 0);
  parallelFor(all.size(), options.threads,
              [&](size_t job) { again[job] = !search(parsed[all[job].pack][all[job].line]); });
  // Runs after parallelFor has joined its threads, one level at a time, so no other search
  // competes for the budget. Only a second shortage becomes the level's problem.
  for (size_t job = 0; job < all.size(); ++job) {
    ParsedLine& entry = parsed[all[job].pack][all[job].line];
    if (again[job] && !search(entry))
      entry.memoryProblem = "the check of the level needs more memory than the budget of " + budgetText;
  }

  std::map<std::string, Location> seen;
  for (size_t p = 0; p < packs.size(); ++p) {
    const PackText& pack = packs[p];
    const PackRules& rules = pack.rules;
    // The starting minimum is high and the maximum is -1, so the first level replaces both.
    PackSummary summary{pack.name, int(parsed[p].size()), 1 << 20, -1};
    for (size_t i = 0; i < parsed[p].size(); ++i) {
      const ParsedLine& entry = parsed[p][i];
      // Must come before the test for a solution: a search cut short can leave moves at -1, which
      // would otherwise be reported as unsolvable.
      if (!entry.memoryProblem.empty()) return failAt(pack, i, entry.memoryProblem);
      if (entry.moves < 0) return failAt(pack, i, "the level has no solution");
      if (entry.moves != entry.storedMoves) {
        return failAt(pack, i,
                      "stored minimum " + std::to_string(entry.storedMoves) + " differs from the solver's " +
                          std::to_string(entry.moves));
      }
      if (entry.moves < rules.minMoves || entry.moves > rules.maxMoves) {
        return failAt(pack, i,
                      std::to_string(entry.moves) + " moves is outside the pack's range " +
                          std::to_string(rules.minMoves) + ".." + std::to_string(rules.maxMoves));
      }
      // Equal counts pass, so 5, 5, 6 is accepted and 5, 4 is not.
      if (i > 0 && entry.moves < parsed[p][i - 1].moves) {
        return failAt(pack, i,
                      std::to_string(entry.moves) + " moves after " + std::to_string(parsed[p][i - 1].moves) +
                          " on the line before");
      }
      // Compares only with the pack directly before in the list, and only when that one is a
      // single difficulty lower. After a pack ending at 18 moves, one opening with 18 passes.
      if (i == 0 && p > 0 && rules.difficulty >= 0 && packs[p - 1].rules.difficulty == rules.difficulty - 1 &&
          !parsed[p - 1].empty() && entry.moves < parsed[p - 1].back().moves) {
        return failAt(pack, i,
                      std::to_string(entry.moves) + " moves, fewer than the " +
                          std::to_string(parsed[p - 1].back().moves) + " of the last level of " + packs[p - 1].name);
      }
      if (int(i) >= rules.levels - rules.tailLevels && entry.moves < rules.tailMinMoves) {
        return failAt(pack, i,
                      std::to_string(entry.moves) + " moves, but the last " + std::to_string(rules.tailLevels) +
                          " levels need " + std::to_string(rules.tailMinMoves) + " or more");
      }
      if (entry.needlessBlock >= 0) {
        const Block& b = entry.level.blocks[size_t(entry.needlessBlock)];
        return failAt(pack, i,
                      "block " + std::to_string(entry.needlessBlock) + " at (" + std::to_string(b.x) + "," +
                          std::to_string(b.y) + ") can be removed and the level still needs " +
                          std::to_string(entry.moves) + " moves");
      }
      // emplace leaves an existing entry alone, so a duplicate finds the first place the puzzle
      // appeared, in this pack or an earlier one.
      const auto [earlier, added] = seen.emplace(puzzleIdentity(entry.level), Location{p, i});
      if (!added) {
        return failAt(pack, i,
                      "the same puzzle as " + where(packs[earlier->second.pack], earlier->second.line) +
                          " (blocks reordered or mirrored top to bottom)");
      }
      summary.minMoves = std::min(summary.minMoves, entry.moves);
      summary.maxMoves = std::max(summary.maxMoves, entry.moves);
    }
    result.packs.push_back(summary);
  }
  // Reached only when no level failed, also for an empty list of packs.
  result.ok = true;
  return result;
}

}  // namespace puzzle
