#pragma once
// Makes daily and endless levels away from the frame: a proven level can
// take a second to find, so it is prepared while the player is still on the
// menu or on the level before. Natively one worker thread runs the searches
// one after the other; the browser build has no threads, so there pump(),
// called once a frame, runs the search's small steps (one exploration or one
// proof search each) until a few milliseconds of the frame are spent and the
// page stays responsive between them.
//
// A request is named by its difficulty and seed; asking again for one that is
// made or being made costs nothing. Only levels that passed their proof come
// out.
#include "puzzle/FreshLevels.h"

#include <cstdint>
#include <memory>
#include <optional>

struct LevelRequest {
  int difficulty = 0;
  uint64_t seed = 0;
  bool operator==(const LevelRequest&) const = default;
};

class LevelPreparer {
 public:
  enum class State { Unknown, Preparing, Ready, Failed };

  static LevelPreparer& get();
  LevelPreparer();
  ~LevelPreparer();
  LevelPreparer(const LevelPreparer&) = delete;
  LevelPreparer& operator=(const LevelPreparer&) = delete;

  // Queues the request unless it is made, being made or queued. A request
  // asked for again moves to the front of the queue.
  void prepare(const LevelRequest& request);
  State state(const LevelRequest& request) const;
  // The made level, once ready.
  std::optional<puzzle::FreshLevel> level(const LevelRequest& request) const;

  // The browser build: runs search steps for up to `budgetMicros` of this
  // frame. Natively nothing (the worker runs on its own).
  void pump(int64_t budgetMicros = 6000);
  // Whether a request is queued or being made. The browser's page keeps its
  // frames coming meanwhile, as the making happens in them.
  bool busy() const;

  struct Shared;  // what the worker and the callers share; in the .cpp

 private:
  std::shared_ptr<Shared> shared_;
};
