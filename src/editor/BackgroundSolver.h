#pragma once
// Solves levels on a worker thread, so that a large board never holds up a
// frame. One request at a time is worked on; a newer request replaces one
// still waiting. Every request gets a generation number and its answer
// carries it back, so the caller can drop answers to boards that have
// changed since. The search is bounded by a state budget; a search that is
// still running when its owner goes away is left to finish on its own and is
// joined when the program ends. Where no thread can start (the browser
// build), each request is solved at once inside submit() instead.
#include "puzzle/Level.h"
#include "puzzle/Solver.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

class BackgroundSolver {
 public:
  struct Answer {
    uint64_t generation = 0;
    puzzle::SolveResult result;
    std::chrono::microseconds took{0};  // time spent in the search itself
  };

  explicit BackgroundSolver(size_t maxStates);
  ~BackgroundSolver();
  BackgroundSolver(const BackgroundSolver&) = delete;
  BackgroundSolver& operator=(const BackgroundSolver&) = delete;

  // Queues a level and returns its generation; any request not yet started is dropped.
  uint64_t submit(const puzzle::Level& level);
  // Makes every answer given so far (and the one being worked on) stale.
  uint64_t invalidate();
  // The answer to the newest request, once it is there; waits at most `wait`
  // for it. Answers to older requests are dropped here.
  std::optional<Answer> take(std::chrono::microseconds wait = std::chrono::microseconds(0));
  // The generation of the newest request.
  uint64_t generation() const;
  size_t maxStates() const;

  struct Shared;  // what the worker and its owner share; in the .cpp

 private:
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};
