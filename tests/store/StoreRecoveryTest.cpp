// The store after a killed process and with files it cannot use.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "TempDir.h"
#include "platform/store/PreferenceStore.h"

namespace {

using platform::PreferenceStore;
using store_test::TempDir;

std::string textValue(int i) { return "value " + std::to_string(i) + " ünïcode"; }

TEST(StoreRecovery, AKilledProcessLosesNoWrite) {
  TempDir dir;
  constexpr int kCount = 600;
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PreferenceStore store(dir.path());
    if (!store.isPersistent()) _exit(2);
    for (int i = 0; i < kCount; ++i) {
      store.setInt("slidora_" + std::to_string(i % 5) + "_" + std::to_string(i), i);
      store.setText("text" + std::to_string(i), textValue(i));
    }
    store.setInt("tipRemain", 2);
    store.setInt("tipRemain", 7);
    store.setText("rate", "true");  // the last write, just before the kill
    kill(getpid(), SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  // The writes were never checkpointed by a clean close.
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite-wal"));

  PreferenceStore store(dir.path());
  ASSERT_TRUE(store.isPersistent());
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(store.findInt("slidora_" + std::to_string(i % 5) + "_" + std::to_string(i)), i);
    ASSERT_EQ(store.findText("text" + std::to_string(i)), textValue(i));
  }
  EXPECT_EQ(store.findInt("tipRemain"), 7);
  EXPECT_EQ(store.findText("rate"), "true");
}

// A store with some data, closed cleanly so that all of it is in the file.
void makeRealStore(const std::filesystem::path& dir) {
  PreferenceStore store(dir);
  for (int i = 0; i < 2000; ++i) store.setText("key" + std::to_string(i), std::string(100, 'x'));
}

std::string garbage(size_t size) {
  std::string bytes(size, '\0');
  unsigned state = 12345;
  for (auto& byte : bytes) byte = char((state = state * 1103515245u + 12345u) >> 16);
  return bytes;
}

struct DamageCase {
  const char* name;
  std::function<void(const std::filesystem::path& dir)> damage;
};

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsMovedAsideUnchangedAndAFreshStoreStarts) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  GetParam().damage(dir.path());
  const std::string before = store_test::readBytes(file);
  const bool hadLog = std::filesystem::exists(dir / "prefs.sqlite-wal");
  const std::string logBefore = store_test::readBytes(dir / "prefs.sqlite-wal");

  const size_t from = platform::log::recordedCount();
  PreferenceStore store(dir.path());

  // Exactly one set of moved-aside files, the database byte for byte as it was.
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(store_test::readBytes(aside[0]) == before) << "the moved file differs";
  if (hadLog) {
    EXPECT_TRUE(store_test::readBytes(aside[0].string() + "-wal") == logBefore) << "the moved log differs";
  }

  const std::string line = store_test::loggedLine(aside[0].string(), from);
  EXPECT_NE(line.find(file.string()), std::string::npos) << line;

  EXPECT_TRUE(store.isPersistent());
  EXPECT_TRUE(store.keys().empty());
  store.setInt("tipRemain", 5);
  EXPECT_EQ(PreferenceStore(dir.path()).getInt("tipRemain"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStore,
    ::testing::Values(DamageCase{"Garbage",
                                 [](const auto& dir) { store_test::writeBytes(dir / "prefs.sqlite", garbage(8192)); }},
                      DamageCase{"TruncatedDatabase",
                                 [](const auto& dir) {
                                   makeRealStore(dir);
                                   const auto file = dir / "prefs.sqlite";
                                   std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
                                 }},
                      DamageCase{"DamagedPages",
                                 [](const auto& dir) {
                                   makeRealStore(dir);
                                   const auto file = dir / "prefs.sqlite";
                                   std::string bytes = store_test::readBytes(file);
                                   bytes.replace(bytes.size() / 2, 4096, garbage(4096));
                                   store_test::writeBytes(file, bytes);
                                 }},
                      DamageCase{"ForeignTable",
                                 [](const auto& dir) {
                                   // The right name with another layout: a typed value column
                                   // would turn stored texts such as "0" into numbers.
                                   sqlite3* db = nullptr;
                                   sqlite3_open((dir / "prefs.sqlite").c_str(), &db);
                                   sqlite3_exec(db,
                                                "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER);"
                                                "INSERT INTO prefs VALUES ('sound', 1)",
                                                nullptr, nullptr, nullptr);
                                   sqlite3_close(db);
                                 }},
                      DamageCase{"GarbageWithItsCompanions",
                                 [](const auto& dir) {
                                   store_test::writeBytes(dir / "prefs.sqlite", garbage(4096));
                                   store_test::writeBytes(dir / "prefs.sqlite-wal", "left-over log");
                                   store_test::writeBytes(dir / "prefs.sqlite-shm", garbage(100));
                                 }}),
    [](const auto& test) { return std::string(test.param.name); });

// The names in the folder, sorted.
std::vector<std::string> folderNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A full disk: no file may grow (the process's file-size limit at zero, its
// signal ignored as the game does, so writes fail instead of killing).
class DiskFull {
 public:
  DiskFull() {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit none = old_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~DiskFull() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

// A database file that opens only for reading, as for a user without write
// permission (tests may run as root, which permissions do not stop): every
// main database is opened read-only by a shim over the default file system.
class ReadOnlyFile {
 public:
  ReadOnlyFile() {
    sqlite3_initialize();
    base_ = sqlite3_vfs_find(nullptr);
    shim_ = *base_;
    shim_.zName = "read-only-main-file";
    shim_.pAppData = base_;
    shim_.xOpen = [](sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
      auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
      if (flags & SQLITE_OPEN_MAIN_DB)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
      return base->xOpen(base, name, file, flags, outFlags);
    };
    sqlite3_vfs_register(&shim_, 1);
  }
  ~ReadOnlyFile() {
    sqlite3_vfs_unregister(&shim_);
    sqlite3_vfs_register(base_, 1);
  }

 private:
  sqlite3_vfs* base_;
  sqlite3_vfs shim_{};
};

struct UnwritableCase {
  const char* name;
  std::function<std::shared_ptr<void>()> begin;  // the condition lasts as long as the result
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class UnwritableStore : public ::testing::TestWithParam<UnwritableCase> {};

// A sound store that cannot be written at start-up is no damaged one: it is
// left exactly as it was, its values are read, the log says why writes will
// not stick, and once the condition is gone every value is still there.
TEST_P(UnwritableStore, IsLeftAloneAndRead) {
  TempDir dir;
  {
    PreferenceStore store(dir.path());
    store.setInt("slidora_2_7", 3);
    store.setText("rate", "true");
  }
  const auto file = dir / "prefs.sqlite";
  const std::string before = store_test::readBytes(file);
  const std::vector<std::string> namesBefore = folderNames(dir.path());
  const size_t from = platform::log::recordedCount();
  {
    const std::shared_ptr<void> condition = GetParam().begin();
    PreferenceStore store(dir.path());
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.findInt("slidora_2_7"), 3);
    EXPECT_EQ(store.findText("rate"), "true");
    const std::string line = store_test::loggedLine("can be read but not written", from);
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find("will not be kept"), std::string::npos) << line;
    store.setInt("slidora_2_8", 1);  // kept for the session only
    EXPECT_EQ(store.findInt("slidora_2_8"), 1);
    EXPECT_FALSE(store.flush());
  }
  EXPECT_FALSE(platform::log::recordedContains("moved it aside", from));
  EXPECT_TRUE(store_test::readBytes(file) == before) << "the file was changed";
  for (const std::string& name : folderNames(dir.path())) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;

  PreferenceStore store(dir.path());
  EXPECT_TRUE(store.isPersistent());
  EXPECT_EQ(store.findInt("slidora_2_7"), 3);
  EXPECT_EQ(store.findText("rate"), "true");
}

INSTANTIATE_TEST_SUITE_P(Conditions, UnwritableStore,
                         ::testing::Values(UnwritableCase{"DiskFull", [] { return std::make_shared<DiskFull>(); }},
                                           UnwritableCase{"ReadOnlyFile",
                                                          [] { return std::make_shared<ReadOnlyFile>(); }}),
                         [](const auto& test) { return std::string(test.param.name); });

// A folder in place of the file is no store to move aside: it stays where it
// is, untouched, and the values live in memory for the session.
TEST(StoreRecovery, AFolderInPlaceOfTheFileIsLeftAlone) {
  TempDir dir;
  std::filesystem::create_directories(dir / "prefs.sqlite" / "inside");
  const size_t from = platform::log::recordedCount();
  PreferenceStore store(dir.path());
  EXPECT_FALSE(store.isPersistent());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs.sqlite" / "inside"));
  EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"prefs.sqlite"});
  const std::string line = store_test::loggedLine("kept in memory for this session only", from);
  EXPECT_NE(line.find((dir / "prefs.sqlite").string()), std::string::npos) << line;
  store.setInt("tipRemain", 4);
  EXPECT_EQ(store.getInt("tipRemain"), 4);
}

// When no file can be made at all the values live in memory for the session.
TEST(StoreRecovery, NoWritableFolderGivesAStoreInMemory) {
  TempDir dir;
  store_test::writeBytes(dir / "plain-file", "x");
  const auto impossible = dir / "plain-file" / "data";
  const size_t from = platform::log::recordedCount();
  PreferenceStore store(impossible);
  EXPECT_FALSE(store.isPersistent());
  EXPECT_FALSE(store_test::loggedLine((impossible / "prefs.sqlite").string(), from).empty());
  store.setInt("tipRemain", 4);
  store.setText("rate", "true");
  EXPECT_EQ(store.getInt("tipRemain"), 4);
  EXPECT_EQ(store.getText("rate"), "true");
  EXPECT_TRUE(store.flush());
}

// The disk fills up during a session and frees again: the values it refused
// were kept in memory, and the next write it takes carries them to the file,
// so a kill with no clean exit after that loses none of them. Cases differ in
// how many writes the full disk refused and in what the first write after it
// is: a new key, or a key whose refused value it replaces.
struct FullThenFreeCase {
  const char* name;
  int refused;            // writes made while the disk is full
  bool sameKeyAfterward;  // the first write after the disk frees is one of the refused keys
};

void PrintTo(const FullThenFreeCase& c, std::ostream* os) { *os << c.name; }

class DiskFullThenFree : public ::testing::TestWithParam<FullThenFreeCase> {};

TEST_P(DiskFullThenFree, AKillAfterTheDiskFreesLosesNothing) {
  const FullThenFreeCase& c = GetParam();
  TempDir dir;
  const auto key = [](int i) { return "levelPassed" + std::to_string(i); };
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PreferenceStore store(dir.path());
    if (!store.isPersistent()) _exit(2);
    for (int i = 0; i < 3; ++i) store.setInt(key(i), i + 1);
    {
      DiskFull full;
      for (int i = 3; i < 3 + c.refused; ++i) store.setInt(key(i), i + 1);
      store.setText("rate", "true");
    }
    if (c.sameKeyAfterward) store.setInt(key(3), 4);
    for (int i = 3 + c.refused; i < 6 + c.refused; ++i) store.setInt(key(i), i + 1);
    kill(getpid(), SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  PreferenceStore store(dir.path());
  ASSERT_TRUE(store.isPersistent());
  for (int i = 0; i < 6 + c.refused; ++i) EXPECT_EQ(store.findInt(key(i)), i + 1) << key(i);
  EXPECT_EQ(store.findText("rate"), "true");
}

INSTANTIATE_TEST_SUITE_P(Refusals, DiskFullThenFree,
                         ::testing::Values(FullThenFreeCase{"OneRefusedWrite", 1, false},
                                           FullThenFreeCase{"ThreeRefusedWrites", 3, false},
                                           FullThenFreeCase{"ManyRefusedWrites", 40, false},
                                           FullThenFreeCase{"RefusedKeyWrittenAgain", 3, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
