#pragma once
// The one way the game talks to SQLite: a connection opened with a busy
// timeout (another copy of the game may hold a lock for a moment), the
// journal every file of the data folder uses, prepared statements that
// finalize themselves, failures as values that say whether SQLite found the
// file itself damaged, and a damaged file moved aside instead of deleted.
//
// Texts are bound as parameters only, never pasted into SQL.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sqlite {

// How long a connection waits for another connection's lock before an
// operation fails with "database is locked". Writers of a rollback journal
// that sync every commit can hold each other up for a second or more.
constexpr int kBusyTimeoutMs = 3000;

struct Error {
  std::string reason;
  // SQLite reports the file's contents damaged (not a database, damaged
  // pages); a locked, read-only or full file is not damaged.
  bool damaged = false;
};

// Whether an SQLite result code says the file's contents are damaged.
bool isDamage(int code);

class Statement {
 public:
  Statement() = default;
  explicit operator bool() const { return statement_ != nullptr; }
  sqlite3_stmt* get() const { return statement_.get(); }

  // Parameters count from 1. Texts are copied unless bound as kept: then the
  // caller's memory must outlive the step (reset() drops the binding).
  Statement& bind(int index, int64_t value);
  Statement& bind(int index, double value);
  Statement& bind(int index, std::string_view text);
  Statement& bindKept(int index, std::string_view text);

  // SQLITE_ROW, SQLITE_DONE or the error code.
  int step();
  // Steps to the end; true when it got there without an error. A statement
  // outside a transaction that finds the file busy runs again, for at most
  // the busy timeout.
  bool run();
  // Ends the statement's use: resets it (ending its read transaction) and
  // drops its bindings.
  void reset();

  int columnType(int column) const;
  int64_t columnInt64(int column) const;
  double columnDouble(int column) const;
  std::string columnText(int column) const;

 private:
  friend class Database;
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

// Resets a statement when leaving the scope.
class StatementUse {
 public:
  explicit StatementUse(Statement& statement) : statement_(statement) {}
  ~StatementUse() { statement_.reset(); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  Statement& statement_;
};

class Database {
 public:
  enum class Access {
    ReadWrite,          // created when missing
    ReadOnly,           // an existing file, through its write-ahead log
    ReadOnlyImmutable,  // the file as it stands on the disk, its log unread
  };
  // nullopt with the reason on failure. `serialized` lets several threads
  // share the connection (SQLite's own mutex).
  static std::optional<Database> open(const std::filesystem::path& file, Access access, Error& error,
                                      bool serialized = false);
  // A database that lives in memory for as long as the connection.
  static std::optional<Database> openInMemory(Error& error, bool serialized = false);

  sqlite3* get() const { return db_.get(); }

  // Runs SQL that returns no rows, again while busy as Statement::run does.
  bool execute(const char* sql, Error& error);
  // The first column of the first row ("" when there is no row).
  std::optional<std::string> firstText(const char* sql, Error& error);
  // persistent: kept for the whole session (SQLite places it accordingly).
  Statement prepare(const char* sql, Error& error, bool persistent = false);

  // PRAGMA quick_check; a problem it reports is damage.
  bool quickCheck(Error& error);
  // The journal that keeps each commit across a killed process: a
  // write-ahead log with synchronous=NORMAL; in the browser, whose file
  // system has no shared memory for the log's index and only pretends to
  // lock, the file taken for this connection alone with a rollback journal
  // truncated after each commit. Logs a line when the file keeps another.
  bool useDurableJournal(const std::filesystem::path& file, Error& error);
  // Whether closing copies the write-ahead log into the file; off while a
  // file that may be damaged is checked, so it is moved aside as found.
  void checkpointOnClose(bool enabled);
  bool readOnly() const;

  // The reason of the last failure on this connection.
  std::string lastError() const;
  Error failure(int code, std::string_view what) const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  explicit Database(sqlite3* db) : db_(db) {}
  std::unique_ptr<sqlite3, Closer> db_;
};

// Renames a damaged file and its -wal, -shm and -journal companions to
// "<file>.corrupt-YYYYMMDD-HHMMSS" (plus "-2", "-3"... when that name is
// taken), so they stay together and can still be opened for a look. `what`
// names the file in the log line of a failed rename. The new path, or
// nullopt when the file could not be moved.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string_view what);

// Opens file to read and write, checks it and runs setUp (its journal, its
// tables). When SQLite reports the file damaged it is moved aside with a log
// line naming `what`, and a new file takes its place; other failures (a
// locked, read-only or full file) leave it as it is. nullopt with the
// reason when no database could be opened.
std::optional<Database> openChecked(const std::filesystem::path& file, std::string_view what,
                                    const std::function<bool(Database&, Error&)>& setUp, Error& error,
                                    bool serialized = false);

}  // namespace platform::sqlite
