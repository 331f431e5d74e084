// The main of every benchmark program that stands on the engine: registers
// the component types of the areas the program links, then runs them.
#include <benchmark/benchmark.h>

#include "RegisterLinked.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerLinkedTypes();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
