#include "services/AnalyticsService.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "services/LocalServices.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <memory>

namespace services {
namespace {

std::unique_ptr<AnalyticsService>& slot() {
  static std::unique_ptr<AnalyticsService> service;
  return service;
}

std::string utcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  // Room for any year the calendar fields can hold, not only four digits.
  char text[64];
  const int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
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
  return "UnavailableOther";
}

std::string toJson(const AnalyticsParameters& parameters) {
  platform::Json::Tree object = platform::Json::Tree::object();
  // The name is a plain variable, not a structured binding: lambdas may not
  // capture those before C++20, and emcc's clang refuses them.
  for (const auto& parameter : parameters) {
    const std::string& name = parameter.first;
    std::visit([&](const auto& v) { object[name] = v; }, parameter.second);
  }
  return object.dump();
}

AnalyticsService& AnalyticsService::get() {
  auto& s = slot();
  if (!s) s.reset(new AnalyticsService());
  return *s;
}

void AnalyticsService::shutdown() { slot().reset(); }

AnalyticsService::~AnalyticsService() {
  for (Worker& w : workers_)
    if (w.thread.joinable()) w.thread.join();
  if (db_) sqlite3_close(db_);
}

namespace {
#ifdef __EMSCRIPTEN__
// The browser's file system has no shared memory for a write-ahead log's
// index: the file is taken for this connection alone with a rollback journal,
// as the preference store does there.
constexpr const char* kJournalPragmas = "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=TRUNCATE;";
#else
constexpr const char* kJournalPragmas = "PRAGMA journal_mode=WAL;";
#endif
}  // namespace

bool AnalyticsService::openLocked() {
  if (db_) return true;
  if (openFailed_) return false;
  const std::filesystem::path dir = LocalServices::dataDirectory();
  const std::string file = dir.empty() ? std::string(":memory:") : (dir / kFileName).string();
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, kJournalPragmas, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_,
                   "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL,"
                   " kind TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL DEFAULT '{}');",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    platform::log::error("analytics: the database {} cannot be used: {}", file, db_ ? sqlite3_errmsg(db_) : "no memory");
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    openFailed_ = true;
    return false;
  }
  return true;
}

void AnalyticsService::insertLocked(const std::string& kind, const std::string& name, const std::string& params) {
  if (!openLocked()) return;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT INTO events (time, kind, name, params) VALUES (?1, ?2, ?3, ?4)", -1,
                         &statement, nullptr) != SQLITE_OK) {
    platform::log::error("analytics: cannot prepare an insert: {}", sqlite3_errmsg(db_));
    return;
  }
  const std::string time = utcNow();
  sqlite3_bind_text(statement, 1, time.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(statement, 2, kind.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(statement, 3, name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(statement, 4, params.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(statement) != SQLITE_DONE)
    platform::log::error("analytics: cannot store \"{}\": {}", name, sqlite3_errmsg(db_));
  sqlite3_finalize(statement);
  // The oldest rows past the bound go, one for each new row (ids only grow).
  sqlite3_stmt* trim = nullptr;
  if (sqlite3_prepare_v2(db_, "DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?1", -1, &trim,
                         nullptr) == SQLITE_OK) {
    sqlite3_bind_int64(trim, 1, maxEvents_);
    if (sqlite3_step(trim) != SQLITE_DONE)
      platform::log::warn("analytics: cannot drop old events: {}", sqlite3_errmsg(db_));
  }
  sqlite3_finalize(trim);
}

void AnalyticsService::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the check runs, and answers through
  // the same callback, on the caller's thread.
  bool usable = false;
  {
    std::lock_guard lock(mutex_);
    usable = openLocked();
  }
  if (answer) answer(usable ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
#else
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
  workers_.push_back({std::move(thread), std::move(done)});
#endif
}

void AnalyticsService::joinFinishedWorkers() {
  std::erase_if(workers_, [](Worker& w) {
    if (!*w.done) return false;
    w.thread.join();  // it has answered: the join returns at once
    return true;
  });
}

void AnalyticsService::setAnalyticsCollectionEnabled(bool enabled) {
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

std::vector<AnalyticsService::Row> AnalyticsService::rows() {
  std::lock_guard lock(mutex_);
  std::vector<Row> out;
  if (!openLocked()) return out;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT time, kind, name, params FROM events ORDER BY id", -1, &statement, nullptr) !=
      SQLITE_OK)
    return out;
  const auto text = [&](int column) {
    const unsigned char* t = sqlite3_column_text(statement, column);
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
  };
  while (sqlite3_step(statement) == SQLITE_ROW) out.push_back({text(0), text(1), text(2), text(3)});
  sqlite3_finalize(statement);
  return out;
}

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
    const std::string got = v.isString() ? v.asText() : v.isNull() ? std::string() : v.dump();
    if (!v.isNull() && got == value) ++count;
  }
  return count;
}

}  // namespace services
