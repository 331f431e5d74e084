// Speed of the solver, the farthest-state exploration and the pack check on
// the levels that ship with the game, and of reading very large records.
#include "puzzle/Board.h"
#include "puzzle/FarthestState.h"
#include "puzzle/LevelReader.h"
#include "puzzle/PackCheck.h"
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

void ExploreHardestShippedLevel(benchmark::State& state) {
  const puzzle::Level level = hardestShippedLevel();
  if (level.blocks.empty()) {
    state.SkipWithError("cannot read the last level of 4.txt");
    return;
  }
  const puzzle::Board board(level);
  size_t positions = 0;
  for (auto _ : state) {
    const puzzle::FarthestState farthest = puzzle::findFarthestState(board);
    positions += farthest.reachable;
    benchmark::DoNotOptimize(farthest.moves);
  }
  state.counters["positions/s"] = benchmark::Counter(double(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(ExploreHardestShippedLevel)->Unit(benchmark::kMillisecond);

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
