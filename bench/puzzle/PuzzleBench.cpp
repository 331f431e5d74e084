// Speed of the solver, the farthest-state exploration and the pack check on
// the levels that ship with the game, of the level generator, and of reading
// very large records.
#include "puzzle/Board.h"
#include "puzzle/FarthestState.h"
#include "puzzle/Generator.h"
#include "puzzle/LevelReader.h"
#include "puzzle/PackCheck.h"
#include "puzzle/PackPlan.h"
#include "puzzle/SearchForm.h"

#include "puzzle/Record.h"
#include "puzzle/Solver.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string packPath(int difficulty) {
  return std::string(SLIDORA_SOURCE_DIR) + "/resources/slidora/" + std::to_string(difficulty) + ".txt";
}

std::string readText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// Packs are ordered by moves, so the hardest level is the last line of the last pack.
puzzle::Level hardestShippedLevel() {
  std::istringstream lines(readText(packPath(4)));
  std::string line;
  std::string last;
  while (std::getline(lines, line)) {
    if (!line.empty()) last = line;
  }
  std::string error;
  const auto level = puzzle::readLevel(last, &error);
  return level.value_or(puzzle::Level{});
}

void SolveHardestShippedLevel(benchmark::State& state) {
  const puzzle::Level level = hardestShippedLevel();
  if (level.blocks.empty()) {
    state.SkipWithError("cannot read the last level of 4.txt");
    return;
  }
  const puzzle::Board board(level);
  size_t positions = 0;
  int moves = 0;
  for (auto _ : state) {
    const puzzle::SolveResult result = puzzle::solve(board);
    positions += result.statesVisited;
    moves = result.moves;
    benchmark::DoNotOptimize(result.steps.data());
  }
  state.counters["moves"] = moves;
  state.counters["positions/s"] = benchmark::Counter(double(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(SolveHardestShippedLevel)->Unit(benchmark::kMillisecond);

// The same search on the general form, which boards of more than 64 cells use.
void SolveHardestShippedLevelGeneralForm(benchmark::State& state) {
  const puzzle::Level level = hardestShippedLevel();
  if (level.blocks.empty()) {
    state.SkipWithError("cannot read the last level of 4.txt");
    return;
  }
  const puzzle::Board board(level);
  size_t positions = 0;
  for (auto _ : state) {
    const puzzle::SolveResult result = puzzle::detail::solveIn(puzzle::detail::SearchForm::General, board);
    positions += result.statesVisited;
    benchmark::DoNotOptimize(result.steps.data());
  }
  state.counters["positions/s"] = benchmark::Counter(double(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(SolveHardestShippedLevelGeneralForm)->Unit(benchmark::kMillisecond);

// Explores the whole state space of the level once per iteration.
void exploreEveryIteration(benchmark::State& state, const puzzle::Level& level) {
  const puzzle::Board board(level);
  size_t positions = 0;
  for (auto _ : state) {
    const puzzle::FarthestState farthest = puzzle::findFarthestState(board);
    positions += farthest.reachable;
    benchmark::DoNotOptimize(farthest.moves);
  }
  state.counters["positions/s"] = benchmark::Counter(double(positions), benchmark::Counter::kIsRate);
}

void ExploreHardestShippedLevel(benchmark::State& state) {
  const puzzle::Level level = hardestShippedLevel();
  if (level.blocks.empty()) {
    state.SkipWithError("cannot read the last level of 4.txt");
    return;
  }
  exploreEveryIteration(state, level);
}
BENCHMARK(ExploreHardestShippedLevel)->Unit(benchmark::kMillisecond);

// The hardest level without blocks 2 and 4: about 42,000 positions, the size
// of the larger layouts the generator explores, whose tables outgrow the
// nearest caches.
void ExploreOpenedHardestLevel(benchmark::State& state) {
  puzzle::Level level = hardestShippedLevel();
  if (level.blocks.size() < 5) {
    state.SkipWithError("cannot read the last level of 4.txt");
    return;
  }
  level.blocks.erase(level.blocks.begin() + 4);
  level.blocks.erase(level.blocks.begin() + 2);
  exploreEveryIteration(state, level);
}
BENCHMARK(ExploreOpenedHardestLevel)->Unit(benchmark::kMillisecond);

// Argument: threads (0: every core).
void CheckAllShippedPacks(benchmark::State& state) {
  std::vector<puzzle::PackText> packs;
  for (int d = 0; d < 5; ++d) {
    packs.push_back(puzzle::PackText{std::to_string(d) + ".txt", readText(packPath(d)),
                                     puzzle::rulesForPackName(packPath(d)).value_or(puzzle::PackRules{})});
  }
  for (auto _ : state) {
    const puzzle::PackCheckResult result = puzzle::checkPacks(packs, unsigned(state.range(0)));
    if (!result.ok) {
      state.SkipWithError(result.problem.c_str());
      return;
    }
  }
}
BENCHMARK(CheckAllShippedPacks)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Generator attempts as the pack build runs them for one move count
// (argument: the moves wanted), on one thread: every layout change costs a
// farthest-state exploration, every kept level a needless-block check.
void GenerateAttempts(benchmark::State& state) {
  const int moves = int(state.range(0));
  const puzzle::GeneratorOptions options = puzzle::generatorOptionsForMoves(moves, moves, 1000 + uint64_t(moves));
  constexpr uint64_t kAttempts = 2;
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (uint64_t attempt = 0; attempt < kAttempts; ++attempt) {
      if (puzzle::generateAttempt(options, attempt)) ++found;
    }
  }
  state.counters["levels"] = found;
}
BENCHMARK(GenerateAttempts)->Arg(14)->Arg(22)->Unit(benchmark::kMillisecond);

// A record of N blocks, up to the size limit of a record line: the time per
// block must stay flat as N grows (the reported complexity is linear).
void ReadRecordOfManyBlocks(benchmark::State& state) {
  std::string text = R"({"b":[)";
  for (int64_t i = 0; i < state.range(0); ++i) text += R"({"x":0,"y":3,"w":2,"h":1},)";
  text += R"({"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(puzzle::parseRecord(text, &error));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadRecordOfManyBlocks)->RangeMultiplier(4)->Range(512, 32768)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
