#include "puzzle/PackPlan.h"

#include <algorithm>
#include <map>

namespace puzzle {

PackPlan shippedPackPlan() {
  PackPlan plan;
  plan.exactMoves.resize(kPackCount);
  // Difficulty 0 opens with the red block alone, then climbs from 2 to 10.
  plan.exactMoves[0].push_back(1);
  for (int i = 1; i < kLevelsPerPack; ++i) plan.exactMoves[0].push_back(2 + 9 * (i - 1) / (kLevelsPerPack - 1));
  // Difficulties 1 to 3 each span nine move counts, the first shared with the
  // end of the difficulty before.
  for (int d = 1; d <= 3; ++d) {
    const int first = 2 + 8 * d;
    for (int i = 0; i < kLevelsPerPack; ++i) plan.exactMoves[size_t(d)].push_back(first + 9 * i / kLevelsPerPack);
  }
  plan.hardestCount = 10;
  plan.hardestCandidates = 20;
  plan.hardestMinMoves = 42;
  const int body = kLevelsPerPack - plan.hardestCount;
  for (int i = 0; i < body; ++i) plan.exactMoves[4].push_back(34 + 6 * i / body);
  return plan;
}

GeneratorOptions generatorOptionsForMoves(int minMoves, int maxMoves, uint64_t seed) {
  GeneratorOptions options;
  options.seed = seed;
  options.minMoves = minMoves;
  options.maxMoves = maxMoves;
  if (maxMoves <= 1) {
    // Any block beside the red one would be needless at one move.
    options.minBlocks = 0;
    options.maxBlocks = 0;
  } else {
    // Harder levels need fuller boards to keep the red block boxed in.
    options.minBlocks = std::clamp(minMoves / 3, 1, 11);
    options.maxBlocks = std::clamp(minMoves / 2 + 2, 2, 14);
  }
  options.climbSteps = minMoves <= 10 ? 60 : minMoves < 30 ? 300 : 800;
  return options;
}

PackBuild buildPacks(const PackPlan& plan, const PackBuildOptions& options) {
  PackBuild build;
  auto report = [&](size_t found, int wanted, const std::string& what) {
    const std::string line = "found " + std::to_string(found) + " of " + std::to_string(wanted) + " levels of " + what;
    if (options.progress) options.progress(line);
    if (int(found) < wanted) build.error = line;
    return int(found) >= wanted;
  };

  std::map<int, int> wanted;
  for (const auto& pack : plan.exactMoves) {
    for (const int moves : pack) ++wanted[moves];
  }
  // Levels of different minimums are never the same puzzle, so each move
  // count is generated on its own, with its own seed.
  std::map<int, std::vector<GeneratedLevel>> found;
  for (const auto& [moves, count] : wanted) {
    found[moves] = generateLevels(generatorOptionsForMoves(moves, moves, options.seed * 1000 + uint64_t(moves)), count,
                                  options.maxAttemptsPerMoveCount, options.threads);
    if (!report(found[moves].size(), count, std::to_string(moves) + " moves")) return build;
  }

  std::vector<GeneratedLevel> hardest;
  if (plan.hardestCount > 0) {
    const int least = plan.hardestMinMoves;
    hardest = generateLevels(generatorOptionsForMoves(least, 99, options.seed * 1000 + 999), plan.hardestCandidates,
                             options.maxAttemptsPerMoveCount, options.threads);
    if (!report(hardest.size(), plan.hardestCandidates, std::to_string(least) + " moves or more")) return build;
    // Ordered by moves already: keep the hardest, still easiest first.
    hardest.erase(hardest.begin(), hardest.end() - plan.hardestCount);
  }

  std::map<int, size_t> used;
  for (const auto& pack : plan.exactMoves) {
    std::vector<GeneratedLevel>& levels = build.packs.emplace_back();
    for (const int moves : pack) levels.push_back(found[moves][used[moves]++]);
  }
  if (!build.packs.empty()) build.packs.back().insert(build.packs.back().end(), hardest.begin(), hardest.end());
  build.ok = true;
  return build;
}

}  // namespace puzzle
