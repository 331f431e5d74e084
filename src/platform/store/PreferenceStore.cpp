#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <set>
#include <system_error>

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

// Why a file could not be opened, and whether the file itself is at fault.
// A damaged file is moved aside; one that is merely in the way (locked by
// another copy of the game, read-only, disk full) is left exactly as it is.
struct StoreFailure {
  std::string reason;
  bool damaged = false;
};

namespace {

using Failure = StoreFailure;

// The value column has no declared type, so SQLite keeps each value's own
// storage class: an integer stays INTEGER and the text "0" stays TEXT. The type
// of the last write is the key's type, with no separate tag to keep in step.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kListKeys = "SELECT key FROM prefs ORDER BY key";

// Only a file that SQLite finds damaged is at fault. An I/O error, a full
// disk, a file that cannot be opened (a folder in its place, no permission)
// say nothing about the file's contents, which may well be intact.
bool isDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return true;
    default: return false;
  }
}

Failure sqliteFailure(sqlite3* db, int code, const char* what) {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return {std::string(what) + ": " + message, isDamage(code)};
}

// Resets a statement when leaving the scope, ending its read transaction (a
// reader left open would keep checkpoints from finishing) and dropping the
// bound key, which points into the caller's memory.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

void bindKey(sqlite3_stmt* statement, std::string_view key) {
  sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

// Runs a statement that yields at most one row of interest and returns the
// first column of its first row ("" when there is none).
std::optional<std::string> firstText(sqlite3* db, const char* sql, Failure& failure) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(raw);
    failure = sqliteFailure(db, rc, sql);
    return std::nullopt;
  }
  std::string result;
  rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    result = columnText(raw, 0);
  } else if (rc != SQLITE_DONE) {
    failure = sqliteFailure(db, rc, sql);
    sqlite3_finalize(raw);
    return std::nullopt;
  }
  sqlite3_finalize(raw);
  return result;
}

bool execute(sqlite3* db, const char* sql, Failure& failure) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  failure = sqliteFailure(db, rc, sql);
  return false;
}

// The table, when there is one, must be the one this store writes: a text
// primary key "key" and an untyped "value" (a typed column would convert
// texts such as "0"). A file without it gets it made.
bool hasExpectedShape(sqlite3* db, Failure& failure) {
  sqlite3_stmt* raw = nullptr;
  if (int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &raw, nullptr);
      rc != SQLITE_OK) {
    sqlite3_finalize(raw);
    failure = sqliteFailure(db, rc, "reading the table layout");
    return false;
  }
  bool keyIsPrimary = false;
  bool valueIsUntyped = false;
  int columns = 0;
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    ++columns;
    const std::string name = columnText(raw, 1);
    const std::string type = columnText(raw, 2);
    if (name == "key") keyIsPrimary = sqlite3_column_int(raw, 5) == 1;
    if (name == "value") valueIsUntyped = type.empty();
  }
  sqlite3_finalize(raw);
  if (rc != SQLITE_DONE) {
    failure = sqliteFailure(db, rc, "reading the table layout");
    return false;
  }
  if (columns == 0 || (keyIsPrimary && valueIsUntyped)) return true;
  failure = {"the table \"prefs\" has an unexpected layout", true};
  return false;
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

// Renames the database and its -wal and -shm companions to
// "<file>.corrupt-YYYYMMDD-HHMMSS" (plus "-2", "-3"... when that name is
// taken), so the files stay together and can still be opened for a look.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file) {
  const std::string stem = ".corrupt-" + timestamp();
  std::filesystem::path aside = withSuffix(file, stem);
  for (int n = 2;
       std::filesystem::exists(aside) || std::filesystem::exists(withSuffix(aside, "-wal")); ++n)
    aside = withSuffix(file, stem + "-" + std::to_string(n));

  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    log::error("cannot move the preference store {} aside to {}: {}", file.string(), aside.string(),
               ec.message());
    return std::nullopt;
  }
  for (const char* companion : {"-wal", "-shm"}) {
    const auto from = withSuffix(file, companion);
    if (!std::filesystem::exists(from, ec)) continue;
    std::filesystem::rename(from, withSuffix(aside, companion), ec);
    if (ec)
      log::error("cannot move {} aside to {}: {}", from.string(),
                 withSuffix(aside, companion).string(), ec.message());
  }
  return aside;
}

// In the browser the data folder is an in-memory file system that the page
// copies to IndexedDB on request (tools/web/pre.js); this asks for a copy
// after a commit, so a reload or a closed tab keeps it. Nothing elsewhere.
void persistCommit() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.slidoraPersist) Module.slidoraPersist();
  });
#endif
}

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

std::unique_ptr<PreferenceStore>& sharedStore() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

}  // namespace

void PreferenceStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

PreferenceStore::PreferenceStore(const std::filesystem::path& dir) { openFile(dir); }

PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  store->openMemory();
  return store;
}

void PreferenceStore::closeDb() {
  select_.reset();
  upsert_.reset();
  listKeys_.reset();
  db_.reset();
}

void PreferenceStore::openFile(const std::filesystem::path& dir) {
  file_ = dir / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);

  Failure failure;
  auto attempt = [this, &failure] {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // a handle comes back even when opening fails
    if (rc == SQLITE_OK && prepare(Access::ReadWrite, failure)) return true;
    if (rc != SQLITE_OK) failure = sqliteFailure(raw, rc, "opening");
    closeDb();
    return false;
  };

  if (attempt()) {
    persistent_ = true;
    return;
  }
  if (failure.damaged && std::filesystem::is_regular_file(file_, ec)) {
    if (auto aside = moveAside(file_)) {
      log::error(
          "the preference store {} could not be used ({}); moved it aside to {} and "
          "started with an empty store",
          file_.string(), failure.reason, aside->string());
      if (attempt()) {
        persistent_ = true;
        return;
      }
    }
  }
  // A sound file that cannot be written still holds the player's progress:
  // it is read as it is and left exactly so.
  if (!failure.damaged && std::filesystem::is_regular_file(file_, ec)) {
    Failure readFailure;
    if (openReadOnly(readFailure)) {
      log::error(
          "the preference store {} can be read but not written ({}); changes made in this "
          "session will not be kept",
          file_.string(), failure.reason);
      return;
    }
    failure.reason += "; reading it: " + readFailure.reason;
  }
  log::error(
      "cannot open or create the preference store {} ({}); settings are kept in memory "
      "for this session only",
      file_.string(), failure.reason);
  openMemory();
}

bool PreferenceStore::openReadOnly(StoreFailure& failure) {
  // A store in write-ahead-log mode is read through its shared-memory index,
  // which a full disk may not let SQLite make; the last way reads the file
  // as it stands on the disk, without the log's latest commits.
  const std::string uri = "file:" + uriPath(file_);
  for (const std::string& name : {uri + "?mode=ro", uri + "?mode=ro&immutable=1"}) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    db_.reset(raw);
    if (rc == SQLITE_OK && prepare(Access::ReadOnly, failure)) return true;
    if (rc != SQLITE_OK) failure = sqliteFailure(raw, rc, "opening to read");
    closeDb();
  }
  return false;
}

void PreferenceStore::openMemory() {
  persistent_ = false;
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  Failure failure;
  if (rc == SQLITE_OK && prepare(Access::Memory, failure)) return;
  if (rc != SQLITE_OK) failure = sqliteFailure(raw, rc, "opening memory");
  // Values then live in unsaved_ only; every operation still works.
  log::error("cannot open a preference store in memory ({})", failure.reason);
  closeDb();
}

bool PreferenceStore::prepare(Access access, Failure& failure) {
  sqlite3* db = db_.get();
  const bool onDisk = access != Access::Memory;
  if (onDisk) {
    // Until the file has passed its checks, closing must not checkpoint: a
    // left-over write-ahead log would otherwise be copied into a damaged file
    // that is about to be moved aside unchanged.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game may hold a lock for a moment.
    sqlite3_busy_timeout(db, 1000);
    // The checks come before anything that writes (the journal mode, the
    // table), so a file that fails them is moved aside as it was found.
    auto check = firstText(db, "PRAGMA quick_check", failure);
    if (!check) return false;
    if (*check != "ok") {
      failure = {"integrity check failed: " + oneLine(*check), true};
      return false;
    }
    if (!hasExpectedShape(db, failure)) return false;
    if (access == Access::ReadOnly) return prepareReads(failure);
    if (sqlite3_db_readonly(db, "main") == 1) {
      failure = {"the file is read-only", false};
      return false;
    }

#ifdef __EMSCRIPTEN__
    // The browser's file system has no shared memory for a write-ahead log's
    // index, and its locks only pretend. The store takes the file for itself
    // (exclusive locking: one lock, taken once, never a shared-memory file)
    // with a rollback journal truncated after each commit. Every commit then
    // leaves the database file whole on its own, which is what the copy to
    // IndexedDB after the commit picks up. A killed tab loses at most the
    // changes whose copy had not finished, never the file's consistency.
    constexpr const char* kJournalMode = "truncate";
    if (!execute(db, "PRAGMA locking_mode=EXCLUSIVE", failure)) return false;
    auto mode = firstText(db, "PRAGMA journal_mode=TRUNCATE", failure);
#else
    // Durability: a write-ahead log with synchronous=NORMAL. Each write is one
    // autocommitted transaction, appended to the log before the call returns;
    // the operating system keeps those pages when the process is killed, and
    // the next start replays the log, so a killed game loses nothing. Only a
    // power cut may drop the last few commits, never the file's consistency.
    // synchronous=FULL would add an fsync to every toggle and every solved
    // level for protection against power cuts alone; the game asks for that
    // explicitly with flush(), which checkpoints and syncs.
    constexpr const char* kJournalMode = "wal";
    auto mode = firstText(db, "PRAGMA journal_mode=WAL", failure);
#endif
    if (!mode) return false;
    if (*mode != kJournalMode)
      log::warn("the preference store {} cannot use journal mode {} (has {})", file_.string(),
                kJournalMode, *mode);
    if (!execute(db, "PRAGMA synchronous=NORMAL", failure)) return false;
  }
  if (!execute(db, kCreateTable, failure)) return false;

  for (auto [statement, sql] : {std::pair{&select_, kSelect}, std::pair{&upsert_, kUpsert},
                                std::pair{&listKeys_, kListKeys}}) {
    if (!prepareStatement(*statement, sql, failure)) return false;
  }
  if (onDisk) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

// A file opened only to read: the reads, and no statement that writes, so
// every write is kept in memory for the session. A file without the table
// reads as empty.
bool PreferenceStore::prepareReads(Failure& failure) {
  auto tables = firstText(db_.get(), "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", failure);
  if (!tables) return false;
  if (*tables == "0") return true;
  return prepareStatement(select_, kSelect, failure) && prepareStatement(listKeys_, kListKeys, failure);
}

bool PreferenceStore::prepareStatement(Statement& statement, const char* sql, Failure& failure) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  if (rc == SQLITE_OK) return true;
  failure = sqliteFailure(db_.get(), rc, sql);
  return false;
}

std::optional<PreferenceStore::Value> PreferenceStore::find(std::string_view key) const {
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  if (!select_) return std::nullopt;
  sqlite3_stmt* statement = select_.get();
  StatementUse use(statement);
  bindKey(statement, key);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    log::error("cannot read \"{}\" from the preference store: {}", key, sqlite3_errmsg(db_.get()));
    return std::nullopt;
  }
  switch (sqlite3_column_type(statement, 0)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
      if (value >= INT_MIN && value <= INT_MAX) return Value(int(value));
      return Value(std::monostate());
    }
    case SQLITE_TEXT: return Value(columnText(statement, 0));
    default:  // a real number or a blob put there by another program
      return Value(std::monostate());
  }
}

bool PreferenceStore::contains(std::string_view key) const { return find(key).has_value(); }

std::optional<int> PreferenceStore::findInt(std::string_view key) const {
  auto value = find(key);
  if (value && std::holds_alternative<int>(*value)) return std::get<int>(*value);
  return std::nullopt;
}

std::optional<std::string> PreferenceStore::findText(std::string_view key) const {
  auto value = find(key);
  if (value && std::holds_alternative<std::string>(*value)) return std::get<std::string>(*value);
  return std::nullopt;
}

int PreferenceStore::getInt(std::string_view key, int fallback) const {
  auto value = find(key);
  if (!value) return fallback;
  if (auto* number = std::get_if<int>(&*value)) return *number;
  log::warn("preference \"{}\" does not hold a whole number; using {}", key, fallback);
  return fallback;
}

std::string PreferenceStore::getText(std::string_view key, std::string_view fallback) const {
  auto value = find(key);
  if (!value) return std::string(fallback);
  if (auto* text = std::get_if<std::string>(&*value)) return *text;
  log::warn("preference \"{}\" does not hold a text; using \"{}\"", key, fallback);
  return std::string(fallback);
}

void PreferenceStore::setInt(std::string_view key, int value) { store(key, Value(value)); }

void PreferenceStore::setText(std::string_view key, std::string_view value) {
  store(key, Value(std::string(value)));
}

bool PreferenceStore::write(std::string_view key, const Value& value) {
  if (!upsert_) return false;
  sqlite3_stmt* statement = upsert_.get();
  StatementUse use(statement);
  bindKey(statement, key);
  if (auto* number = std::get_if<int>(&value)) {
    sqlite3_bind_int64(statement, 2, *number);
  } else if (auto* text = std::get_if<std::string>(&value)) {
    sqlite3_bind_text(statement, 2, text->data(), int(text->size()), SQLITE_STATIC);
  } else {
    return false;
  }
  return sqlite3_step(statement) == SQLITE_DONE;
}

void PreferenceStore::store(std::string_view key, Value value) {
  if (write(key, value)) {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
    // The disk takes writes again: what it refused earlier goes in now, so
    // a process killed from here on loses none of it.
    if (!unsaved_.empty()) retryUnsaved();
    if (persistent_) persistCommit();
    return;
  }
  // A store opened only to read said so once when it opened.
  if (db_ && upsert_)
    log::error("cannot store \"{}\" in the preference store {}: {}; keeping it in memory", key,
               file_.string(), sqlite3_errmsg(db_.get()));
  if (auto it = unsaved_.find(key); it != unsaved_.end())
    it->second = std::move(value);
  else
    unsaved_.emplace(std::string(key), std::move(value));
}

std::vector<std::string> PreferenceStore::keys() const {
  std::set<std::string> all;
  for (const auto& entry : unsaved_) all.insert(entry.first);
  if (listKeys_) {
    sqlite3_stmt* statement = listKeys_.get();
    StatementUse use(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) all.insert(columnText(statement, 0));
    if (rc != SQLITE_DONE)
      log::error("cannot list the preference store: {}", sqlite3_errmsg(db_.get()));
  }
  return {all.begin(), all.end()};
}

void PreferenceStore::retryUnsaved() {
  const size_t before = unsaved_.size();
  for (auto it = unsaved_.begin(); it != unsaved_.end();)
    it = write(it->first, it->second) ? unsaved_.erase(it) : std::next(it);
  if (unsaved_.size() < before)
    log::info("the preference store {} saved {} value(s) it had kept in memory", file_.string(),
              before - unsaved_.size());
}

bool PreferenceStore::flush() {
  retryUnsaved();
  if (!unsaved_.empty() && db_)
    log::error("the preference store {} still cannot save {} value(s)", file_.string(),
               unsaved_.size());
  if (!persistent_) return unsaved_.empty();

  // With synchronous=NORMAL a checkpoint syncs the log before copying it and
  // the database file after; TRUNCATE then empties the log.
  const int rc =
      sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    log::error("cannot flush the preference store {}: {}", file_.string(),
               sqlite3_errmsg(db_.get()));
    return false;
  }
  persistCommit();
  return unsaved_.empty();
}

PreferenceStore& PreferenceStore::openShared(const std::filesystem::path& dir) {
  auto& store = sharedStore();
  store.reset();  // close the earlier file first: it may be the same one
  store.reset(new PreferenceStore(dir));
  return *store;
}

void PreferenceStore::closeShared() { sharedStore().reset(); }

PreferenceStore& prefs() {
  auto& store = sharedStore();
  if (!store) {
    log::warn("the preference store was used before it was opened; keeping values in memory");
    store = PreferenceStore::inMemory();
  }
  return *store;
}

}  // namespace platform
