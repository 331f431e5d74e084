#include "platform/store/Sqlite.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <thread>

namespace platform::sqlite {
namespace {

// A file name as the path of an SQLite URI: the characters a URI gives a
// meaning to are percent-encoded.
std::string uriPath(const std::filesystem::path& file) {
  std::string path;
  for (const char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
      path += code;
    } else {
      path += c;
    }
  }
  return path;
}

// The integrity check reports one problem per line, often dozens; the log
// line keeps the start of the report on one line.
std::string oneLine(std::string report) {
  constexpr size_t kMaxLength = 200;
  for (char& c : report)
    if (c == '\n' || c == '\r') c = ' ';
  if (report.size() > kMaxLength) report = report.substr(0, kMaxLength) + "...";
  return report;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
  return std::filesystem::path(file.string() + suffix);
}

// Runs attempt() again while it fails with SQLITE_BUSY outside a
// transaction, for at most the busy timeout. The busy handler waits for a
// lock, but a statement whose snapshot another connection's commit made
// stale fails at once (write-ahead-log mode); run again, it starts from
// the newest commit.
template <typename Attempt>
int retryWhileBusy(sqlite3* db, Attempt attempt) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  int rc;
  while ((rc = attempt()) == SQLITE_BUSY || (rc & 0xff) == SQLITE_BUSY) {
    if (!sqlite3_get_autocommit(db) || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return rc;
}

}  // namespace

bool isDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return true;
    default: return false;
  }
}

// ---------------------------------------------------------------- statements

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Statement& Statement::bind(int index, int64_t value) {
  if (statement_) sqlite3_bind_int64(get(), index, value);
  return *this;
}

Statement& Statement::bind(int index, double value) {
  if (statement_) sqlite3_bind_double(get(), index, value);
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  if (statement_) sqlite3_bind_text(get(), index, text.data(), int(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::bindKept(int index, std::string_view text) {
  if (statement_) sqlite3_bind_text(get(), index, text.data(), int(text.size()), SQLITE_STATIC);
  return *this;
}

int Statement::step() { return statement_ ? sqlite3_step(get()) : SQLITE_MISUSE; }

bool Statement::run() {
  if (!statement_) return false;
  const int rc = retryWhileBusy(sqlite3_db_handle(get()), [this] {
    int step;
    while ((step = sqlite3_step(get())) == SQLITE_ROW) {
    }
    // Reset, the statement can run again from the start (the bindings stay).
    if (step != SQLITE_DONE) sqlite3_reset(get());
    return step;
  });
  return rc == SQLITE_DONE;
}

void Statement::reset() {
  if (!statement_) return;
  sqlite3_reset(get());
  sqlite3_clear_bindings(get());
}

int Statement::columnType(int column) const { return sqlite3_column_type(get(), column); }
int64_t Statement::columnInt64(int column) const { return sqlite3_column_int64(get(), column); }
double Statement::columnDouble(int column) const { return sqlite3_column_double(get(), column); }

std::string Statement::columnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get(), column));
  return text ? std::string(text, size_t(sqlite3_column_bytes(get(), column))) : std::string();
}

// ---------------------------------------------------------------- connections

void Database::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

namespace {

// The connection, or nullptr with the reason.
sqlite3* openWith(const std::string& name, int flags, bool serialized, Error& error, const char* what) {
  if (serialized) flags |= SQLITE_OPEN_FULLMUTEX;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A handle comes back even when opening fails; it holds the reason.
    error = {std::string(what) + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)), isDamage(rc)};
    sqlite3_close_v2(raw);
    return nullptr;
  }
  // Another copy of the game may hold a lock for a moment.
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return raw;
}

}  // namespace

std::optional<Database> Database::open(const std::filesystem::path& file, Access access, Error& error,
                                       bool serialized) {
  sqlite3* raw = nullptr;
  switch (access) {
    case Access::ReadWrite:
      raw = openWith(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, serialized, error, "opening");
      break;
    case Access::ReadOnly:
      raw = openWith("file:" + uriPath(file) + "?mode=ro", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, serialized, error,
                     "opening to read");
      break;
    case Access::ReadOnlyImmutable:
      raw = openWith("file:" + uriPath(file) + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                     serialized, error, "opening to read");
      break;
  }
  if (!raw) return std::nullopt;
  return Database(raw);
}

std::optional<Database> Database::openInMemory(Error& error, bool serialized) {
  sqlite3* raw = openWith(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, serialized, error, "opening memory");
  if (!raw) return std::nullopt;
  return Database(raw);
}

std::string Database::lastError() const { return db_ ? sqlite3_errmsg(db_.get()) : "no connection"; }

Error Database::failure(int code, std::string_view what) const {
  return {std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code)), isDamage(code)};
}

bool Database::execute(const char* sql, Error& error) {
  const int rc = retryWhileBusy(get(), [&] { return sqlite3_exec(get(), sql, nullptr, nullptr, nullptr); });
  if (rc == SQLITE_OK) return true;
  error = failure(rc, sql);
  return false;
}

std::optional<std::string> Database::firstText(const char* sql, Error& error) {
  Statement statement = prepare(sql, error);
  if (!statement) return std::nullopt;
  const int rc = statement.step();
  if (rc == SQLITE_ROW) return statement.columnText(0);
  if (rc == SQLITE_DONE) return std::string();
  error = failure(rc, sql);
  return std::nullopt;
}

Statement Database::prepare(const char* sql, Error& error, bool persistent) {
  Statement statement;
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(get(), sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0, &raw, nullptr);
  statement.statement_.reset(raw);
  if (rc != SQLITE_OK) {
    statement.statement_.reset();
    error = failure(rc, sql);
  }
  return statement;
}

bool Database::quickCheck(Error& error) {
  const std::optional<std::string> check = firstText("PRAGMA quick_check", error);
  if (!check) return false;
  if (*check == "ok") return true;
  error = {"integrity check failed: " + oneLine(*check), true};
  return false;
}

bool Database::useDurableJournal(const std::filesystem::path& file, Error& error) {
#ifdef __EMSCRIPTEN__
  // Every commit then leaves the database file whole on its own, which is
  // what the copy to the page's persistent storage after it picks up.
  constexpr const char* kJournalMode = "truncate";
  if (!execute("PRAGMA locking_mode=EXCLUSIVE", error)) return false;
  const std::optional<std::string> mode = firstText("PRAGMA journal_mode=TRUNCATE", error);
#else
  // Each autocommitted write is appended to the log before the call
  // returns; the operating system keeps those pages when the process is
  // killed, and the next start replays the log. Only a power cut may drop
  // the last few commits, never the file's consistency.
  constexpr const char* kJournalMode = "wal";
  const std::optional<std::string> mode = firstText("PRAGMA journal_mode=WAL", error);
#endif
  if (!mode) return false;
  if (*mode != kJournalMode)
    log::warn("the database {} cannot use journal mode {} (has {})", file.string(), kJournalMode, *mode);
  return execute("PRAGMA synchronous=NORMAL", error);
}

void Database::checkpointOnClose(bool enabled) {
  sqlite3_db_config(get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

bool Database::readOnly() const { return sqlite3_db_readonly(get(), "main") == 1; }

// ---------------------------------------------------------------- damage

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string_view what) {
  const std::string stem = ".corrupt-" + timestamp();
  std::filesystem::path aside = withSuffix(file, stem);
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::exists(withSuffix(aside, "-wal"), ec); ++n)
    aside = withSuffix(file, stem + "-" + std::to_string(n));

  std::filesystem::rename(file, aside, ec);
  if (ec) {
    log::error("cannot move {} {} aside to {}: {}", what, file.string(), aside.string(), ec.message());
    return std::nullopt;
  }
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    const auto from = withSuffix(file, companion);
    if (!std::filesystem::exists(from, ec)) continue;
    std::filesystem::rename(from, withSuffix(aside, companion), ec);
    if (ec)
      log::error("cannot move {} aside to {}: {}", from.string(), withSuffix(aside, companion).string(), ec.message());
  }
  return aside;
}

std::optional<Database> openChecked(const std::filesystem::path& file, std::string_view what,
                                    const std::function<bool(Database&, Error&)>& setUp, Error& error,
                                    bool serialized) {
  const auto attempt = [&]() -> std::optional<Database> {
    std::optional<Database> db = Database::open(file, Database::Access::ReadWrite, error, serialized);
    if (!db) return std::nullopt;
    // The checks come before anything that writes, so a file that fails
    // them is moved aside as it was found.
    db->checkpointOnClose(false);
    if (!db->quickCheck(error) || !setUp(*db, error)) return std::nullopt;
    db->checkpointOnClose(true);
    return db;
  };
  if (std::optional<Database> db = attempt()) return db;
  std::error_code ec;
  if (!error.damaged || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const std::optional<std::filesystem::path> aside = moveAside(file, what);
  if (!aside) return std::nullopt;
  log::error("{} {} could not be used ({}); moved it aside to {} and started a new one", what, file.string(),
             error.reason, aside->string());
  return attempt();
}

}  // namespace platform::sqlite
