// Time to a proven level per difficulty, on one thread: for each band the
// levels of seeds 1..N (endless seeds of run 1, as the game makes them), one
// after the other, printing the median and the worst. Built natively and for
// the browser's WebAssembly by run.sh from the puzzle and text sources alone (it
// carries a .cc name so that the benchmark list, which builds the .cpp files
// of bench/, leaves it to run.sh).
#include "puzzle/FreshLevels.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  std::printf("{");
  for (int band = 0; band < puzzle::kDifficultyCount; ++band) {
    std::vector<double> ms;
    std::vector<double> cpu;  // the processor time the search had: on a busy machine far below the wall time
    int moves = 0;
    for (int i = 0; i < count; ++i) {
      const auto started = std::chrono::steady_clock::now();
      const std::clock_t cpuStarted = std::clock();
      const auto level = puzzle::makeFreshLevel(band, puzzle::endlessSeed(1, band, uint64_t(i)));
      cpu.push_back(1000.0 * double(std::clock() - cpuStarted) / CLOCKS_PER_SEC);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
      if (level) moves += level->moves;
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%s\"%d\":{\"median_ms\":%.1f,\"worst_ms\":%.1f,\"median_cpu_ms\":%.1f,\"worst_cpu_ms\":%.1f,"
                "\"levels\":%d,\"mean_moves\":%.1f}",
                band ? "," : "", band, ms[ms.size() / 2], ms.back(), cpu[cpu.size() / 2], cpu.back(), count,
                double(moves) / count);
    std::fflush(stdout);
  }
  std::printf("}\n");
  return 0;
}
