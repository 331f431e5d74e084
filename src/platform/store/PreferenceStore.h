#pragma once
// The persistent preference store: whole numbers and texts by key, kept in the
// SQLite file "prefs.sqlite" in the data directory.
//
// Every write is committed before the call returns, so a process killed at any
// moment loses nothing that was written before it. A damaged file (not a
// database, damaged pages, wrong table) is renamed aside and kept, never
// deleted, and the store starts empty. A file that is sound but cannot be
// written (a full disk, an I/O error, a read-only file or mount) is left as
// it is and read, and writes are kept in memory; every later write that the
// file takes again also writes what was kept back. When there
// is no file to read either (a folder in its place), the store lives in
// memory for the session. No case throws.
//
// Each key holds one value with its own type, the type of its last write.
// Reading a key as the other type (an integer as text, or the reverse) finds
// nothing: the typed reads give their default and a warning is logged, and
// contains() is still true. Writing the other type replaces value and type.
//
// Main thread only.
#include "platform/store/Sqlite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens (or creates) dir/"prefs.sqlite", creating dir when missing.
  explicit PreferenceStore(const std::filesystem::path& dir);
  // A store that keeps its values in memory only.
  static std::unique_ptr<PreferenceStore> inMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Absent keys, and keys holding the other type, give the default.
  int getInt(std::string_view key, int fallback = 0) const;
  std::string getText(std::string_view key, std::string_view fallback = {}) const;
  void setInt(std::string_view key, int value);
  void setText(std::string_view key, std::string_view value);

  // True when the key holds a value of either type.
  bool contains(std::string_view key) const;
  // The value when the key holds one of that type; nothing otherwise.
  std::optional<int> findInt(std::string_view key) const;
  std::optional<std::string> findText(std::string_view key) const;
  // Every stored key, in byte order of the key text.
  std::vector<std::string> keys() const;

  // Moves committed writes from the write-ahead log into the database file and
  // syncs it to the disk, so they survive a power cut as well as a killed
  // process. Retries writes that failed earlier. False when something is left
  // unsaved (logged). In the browser, where every commit already goes to the
  // file itself, it also asks the page to copy the file to persistent storage.
  bool flush();

  // False when writes are not kept past this session (a store in memory, or
  // a file opened only to read).
  bool isPersistent() const { return persistent_; }
  // The database file ("" for a store in memory).
  const std::filesystem::path& file() const { return file_; }

  // The process-wide store. openShared replaces any earlier one; prefs()
  // before any openShared gives an in-memory store (with a warning), so a
  // missing start-up step cannot crash the game.
  static PreferenceStore& openShared(const std::filesystem::path& dir);
  static void closeShared();

 private:
  // monostate: a value of a type this store does not read (a real number or
  // a blob written by another program, an integer beyond 32 bits).
  using Value = std::variant<std::monostate, int, std::string>;
  PreferenceStore() = default;
  enum class Access { ReadWrite, ReadOnly, Memory };
  void openFile(const std::filesystem::path& dir);
  // The file for reading only; false with the reason when even that fails.
  bool openReadOnly(sqlite::Error& failure);
  void openMemory();
  // Checks the open file (when on disk), sets its journal mode and prepares
  // the table and statements (only the reads for a file opened to read);
  // false with the reason filled in on failure.
  bool prepare(Access access, sqlite::Error& failure);
  bool prepareReads(sqlite::Error& failure);
  bool prepareStatement(sqlite::Statement& statement, const char* sql, sqlite::Error& failure);
  void closeDb();
  std::optional<Value> find(std::string_view key) const;
  bool write(std::string_view key, const Value& value);
  void store(std::string_view key, Value value);
  // Writes what the database refused earlier; what it still refuses stays.
  void retryUnsaved();

  std::optional<sqlite::Database> db_;
  // Reads step and reset their statements: a const read changes only those.
  mutable sqlite::Statement select_;
  sqlite::Statement upsert_;
  mutable sqlite::Statement listKeys_;
  std::filesystem::path file_;
  bool persistent_ = false;
  // Writes the database refused (disk full, file gone read-only): reads in this
  // session still see them and flush() tries them again.
  std::map<std::string, Value, std::less<>> unsaved_;
};

// The process-wide store (see PreferenceStore::openShared).
PreferenceStore& prefs();

}  // namespace platform
