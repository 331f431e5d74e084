#pragma once
// Runs independent jobs on several threads. Jobs take indices from a shared
// counter and write only their own results, so the outcome does not depend on
// the number of threads or their timing.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace puzzle {

// Whether jobs may run on threads of their own. The program says so once at
// start-up, from what its platform offers (the browser build has no
// threads); until then they may. Without them every job runs on the
// caller's thread.
void allowThreads(bool allowed);
bool threadsAllowed();

inline unsigned threadCount(unsigned wanted) {
  if (!threadsAllowed()) return 1;
  if (wanted > 0) return wanted;
  return std::max(1u, std::thread::hardware_concurrency());
}

template <typename Job>
void parallelFor(size_t count, unsigned threads, Job&& job) {
  const size_t workers = std::min<size_t>(threadCount(threads), count);
  if (workers <= 1) {
    for (size_t i = 0; i < count; ++i) job(i);
    return;
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) job(i);
  };
  std::vector<std::thread> pool;
  pool.reserve(workers - 1);
  for (size_t t = 1; t < workers; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
}

}  // namespace puzzle
