#include "state/LevelPreparer.h"

#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Log.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Made levels kept for asking again (the daily puzzle, the endless level
// being played and the next one); the oldest go first.
constexpr size_t kKeptLevels = 8;

struct Made {
  LevelRequest request;
  std::optional<puzzle::FreshLevel> level;  // nothing: every attempt failed
};

}  // namespace

struct LevelPreparer::Shared {
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<LevelRequest> queue;
  std::optional<LevelRequest> running;
  std::optional<puzzle::FreshLevelSearch> search;  // the browser's search in progress
  std::chrono::steady_clock::duration spent{};     // and the time its steps took so far
  std::deque<Made> made;
  bool stop = false;
  std::thread worker;  // where threads can start

  const Made* find(const LevelRequest& request) const {
    for (const Made& m : made)
      if (m.request == request) return &m;
    return nullptr;
  }

  void finish(const LevelRequest& request, std::optional<puzzle::FreshLevel> level, uint64_t attempts,
              std::chrono::steady_clock::duration took) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    if (level) {
      platform::log::info("level made: difficulty {} seed {}, {} moves, attempt {}, {} ms", request.difficulty,
                          request.seed, level->moves, level->attempt, ms);
    } else {
      platform::log::error("level not made: difficulty {} seed {}: none of {} attempts passed its proof",
                           request.difficulty, request.seed, attempts);
    }
    made.push_back(Made{request, std::move(level)});
    while (made.size() > kKeptLevels) made.pop_front();
  }
};

LevelPreparer& LevelPreparer::get() {
  static LevelPreparer preparer;
  return preparer;
}

// Without threads (the browser build) the search runs here, a step at a
// time, within the frame's budget.
void LevelPreparer::pump(int64_t budgetMicros) {
  if (platform::host::threadsAvailable()) return;
  Shared& s = *shared_;
  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + std::chrono::microseconds(budgetMicros);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!s.running) {
      if (s.queue.empty()) return;
      s.running = s.queue.front();
      s.queue.pop_front();
      s.search.emplace(s.running->difficulty, s.running->seed);
      s.spent = {};
    }
    const auto stepStarted = std::chrono::steady_clock::now();
    const bool done = s.search->step();
    s.spent += std::chrono::steady_clock::now() - stepStarted;
    if (done) {
      s.finish(*s.running, s.search->level(), s.search->attemptsMade(), s.spent);
      s.running.reset();
      s.search.reset();
    }
  }
}

namespace {

void work(std::shared_ptr<LevelPreparer::Shared> shared) {
  LevelPreparer::Shared& s = *shared;
  for (;;) {
    LevelRequest request;
    {
      std::unique_lock lock(s.mutex);
      s.wake.wait(lock, [&] { return s.stop || !s.queue.empty(); });
      if (s.stop) return;
      request = s.queue.front();
      s.queue.pop_front();
      s.running = request;
    }
    const auto started = std::chrono::steady_clock::now();
    puzzle::FreshLevelSearch search(request.difficulty, request.seed);
    bool stopped = false;
    while (!search.step()) {
      // Steps are short: the program's end never waits long for a search.
      std::lock_guard lock(s.mutex);
      if (s.stop) {
        stopped = true;
        break;
      }
    }
    if (stopped) return;
    {
      std::lock_guard lock(s.mutex);
      s.finish(request, search.level(), search.attemptsMade(), std::chrono::steady_clock::now() - started);
      s.running.reset();
    }
    // A main loop sleeping while nothing moves runs a frame for the news.
    platform::Application::wake();
  }
}

}  // namespace

LevelPreparer::LevelPreparer() : shared_(std::make_shared<Shared>()) {}

LevelPreparer::~LevelPreparer() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->wake.notify_all();
  if (shared_->worker.joinable()) shared_->worker.join();
}

void LevelPreparer::prepare(const LevelRequest& request) {
  Shared& s = *shared_;
  {
    std::lock_guard lock(s.mutex);
    if (s.find(request) || (s.running && *s.running == request)) return;
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
      if (*it == request) {
        s.queue.erase(it);
        break;
      }
    }
    s.queue.push_front(request);
    // Started on the first request, so a program that never asks has no thread.
    if (platform::host::threadsAvailable() && !s.worker.joinable()) s.worker = std::thread(work, shared_);
  }
  s.wake.notify_one();
}

bool LevelPreparer::busy() const {
  const Shared& s = *shared_;
  std::lock_guard lock(s.mutex);
  return s.running || !s.queue.empty();
}

LevelPreparer::State LevelPreparer::state(const LevelRequest& request) const {
  const Shared& s = *shared_;
  std::lock_guard lock(s.mutex);
  if (const Made* m = s.find(request)) return m->level ? State::Ready : State::Failed;
  if (s.running && *s.running == request) return State::Preparing;
  for (const LevelRequest& queued : s.queue)
    if (queued == request) return State::Preparing;
  return State::Unknown;
}

std::optional<puzzle::FreshLevel> LevelPreparer::level(const LevelRequest& request) const {
  const Shared& s = *shared_;
  std::lock_guard lock(s.mutex);
  const Made* m = s.find(request);
  return m ? m->level : std::nullopt;
}
