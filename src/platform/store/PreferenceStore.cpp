#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <set>
#include <system_error>

#include "platform/Host.h"
#include "platform/Log.h"

namespace platform {

namespace {

using Failure = sqlite::Error;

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

// The table, when there is one, must be the one this store writes: a text
// primary key "key" and an untyped "value" (a typed column would convert
// texts such as "0"). A file without it gets it made.
bool hasExpectedShape(sqlite::Database& db, Failure& failure) {
  sqlite::Statement layout = db.prepare("PRAGMA table_info(prefs)", failure);
  if (!layout) return false;
  bool keyIsPrimary = false;
  bool valueIsUntyped = false;
  int columns = 0;
  int rc;
  while ((rc = layout.step()) == SQLITE_ROW) {
    ++columns;
    const std::string name = layout.columnText(1);
    const std::string type = layout.columnText(2);
    if (name == "key") keyIsPrimary = layout.columnInt64(5) == 1;
    if (name == "value") valueIsUntyped = type.empty();
  }
  if (rc != SQLITE_DONE) {
    failure = db.failure(rc, "reading the table layout");
    return false;
  }
  if (columns == 0 || (keyIsPrimary && valueIsUntyped)) return true;
  failure = {"the table \"prefs\" has an unexpected layout", true};
  return false;
}

std::unique_ptr<PreferenceStore>& sharedStore() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& dir) { openFile(dir); }

PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  store->openMemory();
  return store;
}

void PreferenceStore::closeDb() {
  select_ = {};
  upsert_ = {};
  listKeys_ = {};
  db_.reset();
}

void PreferenceStore::openFile(const std::filesystem::path& dir) {
  file_ = dir / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);

  Failure failure;
  auto attempt = [this, &failure] {
    db_ = sqlite::Database::open(file_, sqlite::Database::Access::ReadWrite, failure);
    if (db_ && prepare(Access::ReadWrite, failure)) return true;
    closeDb();
    return false;
  };

  if (attempt()) {
    persistent_ = true;
    return;
  }
  if (failure.damaged && std::filesystem::is_regular_file(file_, ec)) {
    if (auto aside = sqlite::moveAside(file_, "the preference store")) {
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

bool PreferenceStore::openReadOnly(sqlite::Error& failure) {
  // A store in write-ahead-log mode is read through its shared-memory index,
  // which a full disk may not let SQLite make; the last way reads the file
  // as it stands on the disk, without the log's latest commits.
  for (const auto access : {sqlite::Database::Access::ReadOnly, sqlite::Database::Access::ReadOnlyImmutable}) {
    db_ = sqlite::Database::open(file_, access, failure);
    if (db_ && prepare(Access::ReadOnly, failure)) return true;
    closeDb();
  }
  return false;
}

void PreferenceStore::openMemory() {
  persistent_ = false;
  Failure failure;
  db_ = sqlite::Database::openInMemory(failure);
  if (db_ && prepare(Access::Memory, failure)) return;
  // Values then live in unsaved_ only; every operation still works.
  log::error("cannot open a preference store in memory ({})", failure.reason);
  closeDb();
}

bool PreferenceStore::prepare(Access access, Failure& failure) {
  sqlite::Database& db = *db_;
  const bool onDisk = access != Access::Memory;
  if (onDisk) {
    // Until the file has passed its checks, closing must not checkpoint: a
    // left-over write-ahead log would otherwise be copied into a damaged file
    // that is about to be moved aside unchanged.
    db.checkpointOnClose(false);
    // The checks come before anything that writes (the journal mode, the
    // table), so a file that fails them is moved aside as it was found.
    if (!db.quickCheck(failure)) return false;
    if (!hasExpectedShape(db, failure)) return false;
    if (access == Access::ReadOnly) return prepareReads(failure);
    if (db.readOnly()) {
      failure = {"the file is read-only", false};
      return false;
    }
    // Each write is one autocommitted transaction that survives a killed
    // process (see useDurableJournal). synchronous=FULL would add an fsync
    // to every toggle and every solved level for protection against power
    // cuts alone; the game asks for that explicitly with flush(), which
    // checkpoints and syncs.
    if (!db.useDurableJournal(file_, failure)) return false;
  }
  if (!db.execute(kCreateTable, failure)) return false;

  for (auto [statement, sql] :
       {std::pair{&select_, kSelect}, std::pair{&upsert_, kUpsert}, std::pair{&listKeys_, kListKeys}}) {
    if (!prepareStatement(*statement, sql, failure)) return false;
  }
  if (onDisk) db.checkpointOnClose(true);
  return true;
}

// A file opened only to read: the reads, and no statement that writes, so
// every write is kept in memory for the session. A file without the table
// reads as empty.
bool PreferenceStore::prepareReads(Failure& failure) {
  auto tables = db_->firstText("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", failure);
  if (!tables) return false;
  if (*tables == "0") return true;
  return prepareStatement(select_, kSelect, failure) && prepareStatement(listKeys_, kListKeys, failure);
}

bool PreferenceStore::prepareStatement(sqlite::Statement& statement, const char* sql, Failure& failure) {
  statement = db_->prepare(sql, failure, true);
  return static_cast<bool>(statement);
}

std::optional<PreferenceStore::Value> PreferenceStore::find(std::string_view key) const {
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  if (!select_) return std::nullopt;
  // The key is bound as kept: the use resets the statement before it goes.
  sqlite::Statement& statement = select_;
  sqlite::StatementUse use(statement);
  statement.bindKept(1, key);
  const int rc = statement.step();
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    log::error("cannot read \"{}\" from the preference store: {}", key, db_->lastError());
    return std::nullopt;
  }
  switch (statement.columnType(0)) {
    case SQLITE_INTEGER: {
      const int64_t value = statement.columnInt64(0);
      if (value >= INT_MIN && value <= INT_MAX) return Value(int(value));
      return Value(std::monostate());
    }
    case SQLITE_TEXT: return Value(statement.columnText(0));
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

void PreferenceStore::setText(std::string_view key, std::string_view value) { store(key, Value(std::string(value))); }

bool PreferenceStore::write(std::string_view key, const Value& value) {
  if (!upsert_) return false;
  sqlite::Statement& statement = upsert_;
  sqlite::StatementUse use(statement);
  statement.bindKept(1, key);
  if (auto* number = std::get_if<int>(&value)) {
    statement.bind(2, int64_t(*number));
  } else if (auto* text = std::get_if<std::string>(&value)) {
    statement.bindKept(2, *text);
  } else {
    return false;
  }
  return statement.step() == SQLITE_DONE;
}

void PreferenceStore::store(std::string_view key, Value value) {
  if (write(key, value)) {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
    // The disk takes writes again: what it refused earlier goes in now, so
    // a process killed from here on loses none of it.
    if (!unsaved_.empty()) retryUnsaved();
    if (persistent_) host::syncStorage();
    return;
  }
  // A store opened only to read said so once when it opened.
  if (db_ && upsert_)
    log::error("cannot store \"{}\" in the preference store {}: {}; keeping it in memory", key, file_.string(),
               db_->lastError());
  if (auto it = unsaved_.find(key); it != unsaved_.end())
    it->second = std::move(value);
  else
    unsaved_.emplace(std::string(key), std::move(value));
}

std::vector<std::string> PreferenceStore::keys() const {
  std::set<std::string> all;
  for (const auto& entry : unsaved_) all.insert(entry.first);
  if (listKeys_) {
    sqlite::Statement& statement = listKeys_;
    sqlite::StatementUse use(statement);
    int rc;
    while ((rc = statement.step()) == SQLITE_ROW) all.insert(statement.columnText(0));
    if (rc != SQLITE_DONE) log::error("cannot list the preference store: {}", db_->lastError());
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
    log::error("the preference store {} still cannot save {} value(s)", file_.string(), unsaved_.size());
  if (!persistent_) return unsaved_.empty();

  // With synchronous=NORMAL a checkpoint syncs the log before copying it and
  // the database file after; TRUNCATE then empties the log.
  const int rc = sqlite3_wal_checkpoint_v2(db_->get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    log::error("cannot flush the preference store {}: {}", file_.string(), db_->lastError());
    return false;
  }
  host::syncStorage();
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
