#include "editor/BackgroundSolver.h"

#include "platform/Application.h"
#include "platform/Host.h"

#include <condition_variable>
#include <mutex>
#include <vector>

struct BackgroundSolver::Shared {
  std::mutex mutex;
  std::condition_variable wake;      // a request came in, or stop
  std::condition_variable answered;  // an answer came in
  size_t maxStates = 0;
  uint64_t generation = 0;
  std::optional<std::pair<uint64_t, puzzle::Level>> pending;
  std::optional<Answer> answer;
  bool stop = false;
};

namespace {

// Workers whose owner went away while they were still searching. They stop
// after their current search (bounded by its budget) and are joined when the
// program ends, so leaving the editor never waits for a search.
struct RetiredWorkers {
  std::mutex mutex;
  std::vector<std::thread> threads;
  ~RetiredWorkers() {
    for (std::thread& t : threads)
      if (t.joinable()) t.join();
  }
  static RetiredWorkers& instance() {
    static RetiredWorkers workers;
    return workers;
  }
};

void work(std::shared_ptr<BackgroundSolver::Shared> shared);

// One search within its state budget, timed.
BackgroundSolver::Answer solveNow(uint64_t generation, const puzzle::Level& level, size_t budget) {
  const auto started = std::chrono::steady_clock::now();
  puzzle::SolveOptions options;
  options.maxStates = budget;
  BackgroundSolver::Answer answer;
  answer.generation = generation;
  answer.result = puzzle::solve(level, options);
  answer.took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  return answer;
}

}  // namespace

// Without threads (the browser build) each request is solved on the
// caller's thread inside submit(), and take() finds its answer at once. The
// search is bounded by the same state budget.
BackgroundSolver::BackgroundSolver(size_t maxStates) : shared_(std::make_shared<Shared>()) {
  shared_->maxStates = maxStates;
  if (!platform::host::threadsAvailable()) return;
  RetiredWorkers::instance();  // made before the worker, so it outlives it at exit
  worker_ = std::thread(work, shared_);
}

BackgroundSolver::~BackgroundSolver() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
    shared_->pending.reset();
  }
  shared_->wake.notify_all();
  RetiredWorkers& retired = RetiredWorkers::instance();
  std::lock_guard lock(retired.mutex);
  retired.threads.push_back(std::move(worker_));
}

uint64_t BackgroundSolver::submit(const puzzle::Level& level) {
  if (!worker_.joinable()) {
    std::lock_guard lock(shared_->mutex);
    const uint64_t generation = ++shared_->generation;
    shared_->pending.reset();
    shared_->answer = solveNow(generation, level, shared_->maxStates);
    return generation;
  }
  uint64_t generation = 0;
  {
    std::lock_guard lock(shared_->mutex);
    generation = ++shared_->generation;
    shared_->pending.emplace(generation, level);
    shared_->answer.reset();
  }
  shared_->wake.notify_one();
  return generation;
}

uint64_t BackgroundSolver::invalidate() {
  std::lock_guard lock(shared_->mutex);
  shared_->pending.reset();
  shared_->answer.reset();
  return ++shared_->generation;
}

std::optional<BackgroundSolver::Answer> BackgroundSolver::take(std::chrono::microseconds wait) {
  std::unique_lock lock(shared_->mutex);
  const auto current = [&] { return shared_->answer && shared_->answer->generation == shared_->generation; };
  // Without a worker submit() has answered already.
  if (wait.count() > 0 && worker_.joinable()) shared_->answered.wait_for(lock, wait, current);
  if (!current()) return std::nullopt;
  std::optional<Answer> answer = std::move(shared_->answer);
  shared_->answer.reset();
  return answer;
}

uint64_t BackgroundSolver::generation() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->generation;
}

size_t BackgroundSolver::maxStates() const { return shared_->maxStates; }

namespace {

void work(std::shared_ptr<BackgroundSolver::Shared> shared) {
  for (;;) {
    std::pair<uint64_t, puzzle::Level> request;
    size_t budget = 0;
    {
      std::unique_lock lock(shared->mutex);
      shared->wake.wait(lock, [&] { return shared->stop || shared->pending.has_value(); });
      if (shared->stop) return;
      request = std::move(*shared->pending);
      shared->pending.reset();
      budget = shared->maxStates;
    }
    BackgroundSolver::Answer answer = solveNow(request.first, request.second, budget);
    {
      std::lock_guard lock(shared->mutex);
      if (shared->stop) return;
      // A newer request makes this answer stale; it is not kept.
      if (answer.generation == shared->generation) shared->answer = std::move(answer);
    }
    shared->answered.notify_all();
    // The editor picks the answer up in its per-frame hook: a main loop
    // sleeping while nothing moves must run a frame for it.
    platform::Application::wake();
  }
}

}  // namespace
