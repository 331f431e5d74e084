// Time to a proven level on one thread: for each difficulty the endless
// levels of seeds 1..N (endless seeds of run 1, as the game makes them), and
// for each weekday the daily puzzles of W weeks from Monday 2026-12-28, one
// after the other, printing the median and the worst, and the longest single
// step (what one slice of a browser frame must hold). Built natively and for
// the browser's WebAssembly by run.sh from the puzzle and text sources alone
// (it carries a .cc name so that the benchmark list, which builds the .cpp
// files of bench/, leaves it to run.sh).
#include "puzzle/DailyPuzzle.h"
#include "puzzle/FreshLevels.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace {

struct Times {
  std::vector<double> ms;
  std::vector<double> cpu;  // the processor time the search had: on a busy machine far below the wall time
  double longestStepMs = 0;
  int moves = 0;
};

void timeSearch(puzzle::FreshLevelSearch search, Times& times) {
  const auto started = std::chrono::steady_clock::now();
  const std::clock_t cpuStarted = std::clock();
  for (bool done = false; !done;) {
    const auto stepStarted = std::chrono::steady_clock::now();
    done = search.step();
    const double step = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stepStarted).count();
    times.longestStepMs = std::max(times.longestStepMs, step);
  }
  times.cpu.push_back(1000.0 * double(std::clock() - cpuStarted) / CLOCKS_PER_SEC);
  times.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  if (search.level()) times.moves += search.level()->moves;
}

void print(const char* name, Times& t, bool first) {
  std::sort(t.ms.begin(), t.ms.end());
  std::sort(t.cpu.begin(), t.cpu.end());
  std::printf("%s\"%s\":{\"median_ms\":%.1f,\"worst_ms\":%.1f,\"median_cpu_ms\":%.1f,\"worst_cpu_ms\":%.1f,"
              "\"longest_step_ms\":%.1f,\"levels\":%zu,\"mean_moves\":%.1f}",
              first ? "" : ",", name, t.ms[t.ms.size() / 2], t.ms.back(), t.cpu[t.cpu.size() / 2], t.cpu.back(),
              t.longestStepMs, t.ms.size(), double(t.moves) / double(t.ms.size()));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  const int weeks = argc > 2 ? std::max(1, std::atoi(argv[2])) : 8;
  std::printf("{\"endless\":{");
  for (int band = 0; band < puzzle::kDifficultyCount; ++band) {
    Times times;
    for (int i = 0; i < count; ++i) {
      timeSearch(puzzle::FreshLevelSearch(band, puzzle::endlessSeed(1, band, uint64_t(i))), times);
    }
    const char* names[] = {"0", "1", "2", "3", "4"};
    print(names[band], times, band == 0);
  }
  std::printf("},\"daily\":{");
  const char* weekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  const int64_t firstMonday = 20815;  // 2026-12-28
  for (int day = 0; day < 7; ++day) {
    Times times;
    for (int week = 0; week < weeks; ++week) {
      timeSearch(puzzle::dailySearch(puzzle::dateOfDay(firstMonday + 7 * week + day)), times);
    }
    print(weekdays[day], times, day == 0);
  }
  std::printf("}}\n");
  return 0;
}
