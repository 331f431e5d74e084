#pragma once
// The local stand-ins for the outside services (advert networks, analytics,
// push messages, leaderboard): where they keep their files, the run's
// overrides of their settings, and the main-thread clock that delivers their
// answers. Answers never arrive inside the call that asked; they are queued
// and handed out by pump(), once a frame, from the engine's main thread.
#include "platform/Component.h"
#include "platform/Json.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace services {

// How often a local advert network fills a request.
struct FillPolicy {
  enum class Rule { Always, Never, EveryNth, Rate };
  Rule rule = Rule::Always;
  int every = 1;      // EveryNth: requests n, 2n, 3n... fill
  double rate = 1.0;  // Rate: chance of a fill
  uint32_t seed = 1;  // Rate: seed of the draw, so runs repeat

  // "always", "never", "every N" (N >= 1), "rate P" or "rate P seed S"
  // (0 <= P <= 1); anything else is nothing.
  static std::optional<FillPolicy> parse(const std::string& text);
};

// The answers of one policy, request after request.
class FillSequence {
 public:
  explicit FillSequence(FillPolicy policy = {}) : policy_(policy), rng_(policy.seed) {}
  bool next();

 private:
  FillPolicy policy_;
  int64_t count_ = 0;
  std::mt19937 rng_;
};

// --adverts never|always|settings
enum class AdvertsOverride { Settings, Always, Never };

class LocalServices {
 public:
  // The data directory (the analytics database, the leaderboard, the inbox);
  // empty keeps everything in memory and has no inbox.
  static void setDataDirectory(const std::filesystem::path& dir);
  static const std::filesystem::path& dataDirectory();

  static void setAdvertsOverride(AdvertsOverride value) { adverts_ = value; }
  static AdvertsOverride advertsOverride() { return adverts_; }
  // --leaderboard-offline: the local player cannot sign in this run.
  static void setLeaderboardOffline(bool offline) { leaderboardOffline_ = offline; }
  static bool leaderboardOfflineOverride() { return leaderboardOffline_; }

  // The member `section` of the resource "settings" (an object, or null).
  static platform::Json settings(const std::string& section);
  static void reloadSettings();

  // Runs `task` on the main thread once `seconds` of real time have passed
  // (0: at the next pump). Real time, so a paused game still gets answers.
  static void post(double seconds, std::function<void()> task);
  // The same for a poll that looks for outside news (the push inbox): it
  // runs in a frame that comes for another reason, never waking a still
  // screen by itself, so it may run later than `seconds`.
  static void postQuietly(double seconds, std::function<void()> task);
  // Hands out the tasks that are due; the pump behaviour calls it each frame.
  static void pump(double realSeconds);
  static double now() { return now_; }
  // Real seconds until the next queued task is due (0 when one is due now,
  // infinity when none waits; quiet ones left out): a loop that sleeps
  // wakes for it.
  static double secondsUntilDue();
  // Drops every queued task and the clock (tests; a new process).
  static void reset();
  // Makes sure a pump runs in the current engine (a surviving object).
  static void ensurePump();

 private:
  struct Task {
    double due;
    uint64_t order;
    std::function<void()> run;
    bool quiet = false;
  };
  static inline std::vector<Task> tasks_;
  static inline double now_ = 0;
  static inline uint64_t order_ = 0;
  static inline AdvertsOverride adverts_ = AdvertsOverride::Settings;
  static inline bool leaderboardOffline_ = false;
};

// The behaviour that runs LocalServices::pump every frame on real time. It
// lives on a surviving object made by ensurePump.
class LocalServicesPump : public platform::Behaviour {
 public:
  void update() override;
};

}  // namespace services
