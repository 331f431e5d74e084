/*
 * Stores analytics calls as rows of one SQLite table and reads them back. The database opens on
 * first need, from the dependency check, a write or a read, whichever comes first. The public
 * calls take the mutex and then use the Locked helpers, which expect it to be held already. Writes
 * return nothing to the caller: a failure is logged and the row is lost. Each check runs on its
 * own thread, which is kept in a list until it has been joined.
 */
#include "services/AnalyticsService.h"

#include "platform/Json.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/store/Sqlite.h"
#include "services/LocalServices.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <memory>

namespace services {
namespace {

std::unique_ptr<AnalyticsService>& analyticsSlot() {
  static std::unique_ptr<AnalyticsService> service;
  return service;
}

std::string utcNow() {
  using namespace std::chrono;
  // Seconds and milliseconds both come from this one reading, so they can't disagree across a
  // second boundary. The remainder keeps the part below a second: 1700000000123 ms gives 123.
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  // Room for any year the calendar fields can hold, not only four digits.
  char text[64];
  const int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  // The calendar fields count years from 1900 and months from 0, so 124 and 0 print as 2024-01.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return text;
}

}  // namespace

const char* toString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators. With no default case above, the compiler can
  // still warn when a new status is left out.
  return "UnavailableOther";
}

std::string toJson(const AnalyticsParameters& parameters) {
  platform::Json::Tree object = platform::Json::Tree::object();
  // The name is a plain variable, not a structured binding: lambdas may not
  // capture those before C++20, and emcc's clang refuses them.
  for (const auto& parameter : parameters) {
    const std::string& name = parameter.first;
    // The visitor receives the value in its own type, so numbers stay JSON numbers and strings are
    // quoted and escaped.
    std::visit([&](const auto& v) { object[name] = v; }, parameter.second);
  }
  return object.dump();
}

AnalyticsService& AnalyticsService::get() {
  auto& s = analyticsSlot();
  if (!s) s.reset(new AnalyticsService());
  return *s;
}

// Emptying the slot clears the pointer before the destructor runs, so a worker calling get()
// meanwhile would create a second service. That is why the check's callback works with the
// reference it was given. A later get() starts afresh, with a new attempt to open the database.
void AnalyticsService::shutdown() { analyticsSlot().reset(); }

// The threads are joined before any member is destroyed, because a running check still uses the
// mutex and the database. Destroying a thread that is still joinable would also end the process.
AnalyticsService::~AnalyticsService() {
  for (Worker& w : workers_)
    if (w.thread.joinable()) w.thread.join();
}

// Call with mutex_ held. The outcome is remembered both ways: an open database is reused, and
// after one failure each later call returns false at once, so the error is logged once and not for
// every event.
bool AnalyticsService::openLocked() {
  if (db_) return true;
  if (openFailed_) return false;
  const auto setUp = [](platform::sqlite::Database& db, platform::sqlite::Error& error) {
    return db.execute(
        "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL,"
        " kind TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL DEFAULT '{}');",
        error);
  };
  const std::filesystem::path dir = LocalServices::dataDirectory();
  platform::sqlite::Error error;
  // The check thread and the main thread share the connection.
  if (dir.empty()) {
    db_ = platform::sqlite::Database::openInMemory(error, true);
    // A database without its table is no use to the callers, so it is dropped and counts as a
    // failed open.
    if (db_ && !setUp(*db_, error)) db_.reset();
  } else {
    // Several copies of the game may open the file together: the busy
    // timeout lets each wait for the others' locks. A damaged file is moved
    // aside, so the next launch does not fail on it again.
    const std::filesystem::path file = dir / kFileName;
    db_ = platform::sqlite::openChecked(
        file, "the analytics table",
        [&](platform::sqlite::Database& db, platform::sqlite::Error& failure) {
          return db.useDurableJournal(file, failure) && setUp(db, failure);
        },
        error, true);
  }
  if (!db_) {
    platform::log::error("analytics: the database {} cannot be used: {}",
                         dir.empty() ? std::string(":memory:") : (dir / kFileName).string(), error.reason);
    openFailed_ = true;
    return false;
  }
  return true;
}

// Call with mutex_ held.
void AnalyticsService::insertLocked(const std::string& kind, const std::string& name, const std::string& params) {
  if (!openLocked()) return;
  platform::sqlite::Error error;
  platform::sqlite::Statement insert =
      db_->prepare("INSERT INTO events (time, kind, name, params) VALUES (?1, ?2, ?3, ?4)", error);
  if (!insert) {
    platform::log::error("analytics: cannot prepare an insert: {}", error.reason);
    return;
  }
  if (!insert.bind(1, utcNow()).bind(2, kind).bind(3, name).bind(4, params).run())
    platform::log::error("analytics: cannot store \"{}\": {}", name, db_->lastError());
  // The oldest rows past the bound go, one for each new row (ids only grow).
  platform::sqlite::Statement trim =
      db_->prepare("DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?1", error);
  if (trim && !trim.bind(1, int64_t(maxEvents_)).run())
    platform::log::warn("analytics: cannot drop old events: {}", db_->lastError());
}

void AnalyticsService::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
  if (!platform::host::threadsAvailable()) {
    // No threads (the browser build): the check runs, and answers through
    // the same callback, on the caller's thread.
    bool usable = false;
    {
      // The lock ends with this block, before the answer is called. The callback may write to the
      // service, as the analytics component's does, and this mutex can't be locked twice by one
      // thread.
      std::lock_guard lock(mutex_);
      usable = openLocked();
    }
    if (answer) answer(usable ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    return;
  }
  joinFinishedWorkers();
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([this, done, answer = std::move(answer)] {
    bool usable = false;
    {
      std::lock_guard lock(mutex_);
      usable = openLocked();
    }
    if (answer) answer(usable ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    *done = true;
  });
  // The list itself isn't guarded by mutex_, so checks have to be started from one thread, the
  // same one that calls shutdown.
  workers_.push_back({std::move(thread), std::move(done)});
}

void AnalyticsService::joinFinishedWorkers() {
  // A check that is still running is skipped and stays in the list, so starting a new one doesn't
  // wait for it.
  std::erase_if(workers_, [](Worker& w) {
    if (!*w.done) return false;
    w.thread.join();  // it has answered: the join returns at once
    return true;
  });
}

void AnalyticsService::setAnalyticsCollectionEnabled(bool enabled) {
  // Atomic, because collectionEnabled reads it without taking the mutex.
  collection_ = enabled;
  std::lock_guard lock(mutex_);
  insertLocked("collection", enabled ? "enabled" : "disabled", "{}");
}

void AnalyticsService::setUserProperty(const std::string& name, const std::string& value) {
  std::lock_guard lock(mutex_);
  insertLocked("user_property", name, toJson({{"value", value}}));
}

void AnalyticsService::logEvent(const std::string& name, const AnalyticsParameters& parameters) {
  std::lock_guard lock(mutex_);
  insertLocked("event", name, toJson(parameters));
}

void AnalyticsService::setCurrentScreen(const std::string& screen, const std::string& screenClass) {
  std::lock_guard lock(mutex_);
  insertLocked("screen", screen, toJson({{"screen_class", screenClass}}));
}

// Takes the mutex itself, so it can't be called with the lock held. If the database can't be
// opened or the query can't be prepared, the result is empty.
std::vector<AnalyticsService::Row> AnalyticsService::rows() {
  std::lock_guard lock(mutex_);
  std::vector<Row> out;
  if (!openLocked()) return out;
  platform::sqlite::Error error;
  platform::sqlite::Statement select = db_->prepare("SELECT time, kind, name, params FROM events ORDER BY id", error);
  while (select && select.step() == SQLITE_ROW)
    out.push_back({select.columnText(0), select.columnText(1), select.columnText(2), select.columnText(3)});
  return out;
}

// Works on the copy that rows() returns, so the JSON is parsed without holding the lock.
int64_t AnalyticsService::countEvents(const std::string& name, const std::string& parameter, const std::string& value) {
  int64_t count = 0;
  for (const Row& row : rows()) {
    if (row.kind != "event" || row.name != name) continue;
    if (parameter.empty()) {
      ++count;
      continue;
    }
    const platform::Json params = platform::Json::parse(row.params, "analytics row");
    const platform::Json v = params[parameter];
    // Strings are compared without their JSON quotes and other values as JSON text: a stored level
    // of 5 matches "5". A row that lacks the parameter is not counted, even when the wanted value
    // is empty.
    const std::string got = v.isString() ? v.asText() : v.isNull() ? std::string() : v.dump();
    if (!v.isNull() && got == value) ++count;
  }
  return count;
}

}  // namespace services
