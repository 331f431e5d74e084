#pragma once
// The local analytics service: every event with its parameters, every user
// property, screen and collection switch goes to the table "events" of the
// SQLite file "analytics.sqlite" in the data directory, with its time (UTC,
// ISO 8601). Read it with the sqlite3 shell:
//
//   sqlite3 DATA/analytics.sqlite "SELECT time, kind, name, params FROM events ORDER BY id"
//
// `params` is a JSON object, so json_each(params) lists them one a row.
// Without a data directory the table lives in memory for the process.
// Copies of the game that share the file wait for each other's locks; a file
// SQLite finds damaged is moved aside and a new one started.
//
// Thread-safe: the dependency check answers on a worker thread and the
// analytics initialisation runs there; every other call comes from the main
// thread. Values are written through bound parameters only.
#include "platform/store/Sqlite.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace services {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* toString(DependencyStatus status);

using AnalyticsValue = std::variant<int64_t, double, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.sqlite";
  // The service's own names for standard events, parameters and properties.
  static constexpr const char* kEventSearch = "search";
  static constexpr const char* kEventLevelUp = "level_up";
  static constexpr const char* kEventPostScore = "post_score";
  static constexpr const char* kEventJoinGroup = "join_group";
  static constexpr const char* kParameterSearchTerm = "search_term";
  static constexpr const char* kParameterScore = "score";
  static constexpr const char* kParameterGroupId = "group_id";
  static constexpr const char* kParameterLevel = "level";
  static constexpr const char* kParameterCharacter = "character";
  static constexpr const char* kParameterSource = "source";
  static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

  // The table keeps the newest events only: an old row goes for each new one
  // past this many.
  static constexpr int64_t kMaxEvents = 10000;

  static AnalyticsService& get();
  // Closes the database and waits for a running check (tests; process end).
  static void shutdown();

  // Checks that the service can keep its data (the database opens) and
  // answers on a worker thread (in the browser build, which has no threads,
  // at once on the caller's).
  void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer);
  void setAnalyticsCollectionEnabled(bool enabled);
  void setUserProperty(const std::string& name, const std::string& value);
  void logEvent(const std::string& name, const AnalyticsParameters& parameters = {});
  void setCurrentScreen(const std::string& screen, const std::string& screenClass);

  struct Row {
    std::string time, kind, name, params;
  };
  std::vector<Row> rows();
  // Events of that name; with a parameter name, only those whose parameter
  // has that value (compared as text).
  int64_t countEvents(const std::string& name, const std::string& parameter = {}, const std::string& value = {});
  bool collectionEnabled() const { return collection_; }
  // Tests: a smaller bound than kMaxEvents.
  void setMaxEvents(int64_t limit) { maxEvents_ = limit; }

  ~AnalyticsService();

 private:
  AnalyticsService() = default;
  bool openLocked();
  void insertLocked(const std::string& kind, const std::string& name, const std::string& params);

  std::mutex mutex_;
  std::optional<platform::sqlite::Database> db_;
  bool openFailed_ = false;
  std::atomic<bool> collection_ = true;
  int64_t maxEvents_ = kMaxEvents;
  // The checks' threads; each one that has answered is joined when the next
  // check starts, so a game scene loaded again and again keeps no pile of
  // finished threads.
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void joinFinishedWorkers();
  std::vector<Worker> workers_;
};

// Compact JSON of a parameter list, in its order.
std::string toJson(const AnalyticsParameters& parameters);

}  // namespace services
