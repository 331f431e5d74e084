/*
 * Runs the preference store against a real SQLite file in a temporary folder and checks which
 * values come back. Several tests write through one store, destroy it, and read through a second
 * one on the same folder, so a value that lived only in memory would be missed. Where the store
 * cannot set up a state by itself, a raw SQLite connection to prefs.sqlite inserts values of other
 * types or holds the write lock. Log checks take the recorded count first and search only from
 * there. The shared store outlives a test, so its test closes it at both ends.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <thread>

#include "TempDir.h"
#include "platform/store/PreferenceStore.h"

namespace {

using platform::PreferenceStore;
using store_test::TempDir;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Each call builds another store on the same folder, so destroying one and calling this again
  // tests a reopen.
  std::unique_ptr<PreferenceStore> open() { return std::make_unique<PreferenceStore>(dir.path()); }
};

TEST_F(PreferenceStoreTest, AbsentKeysGiveTheDefault) {
  auto store = open();
  EXPECT_TRUE(store->isPersistent());
  EXPECT_EQ(store->getInt("tipRemain", 3), 3);
  EXPECT_EQ(store->getInt("sound"), 0);
  EXPECT_EQ(store->getText("tipStart", "0"), "0");
  EXPECT_EQ(store->getText("rate"), "");
  EXPECT_FALSE(store->contains("tipRemain"));
  EXPECT_FALSE(store->findInt("tipRemain"));
  EXPECT_FALSE(store->findText("tipStart"));
  // Opening alone creates the file; nothing has been written by this point.
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
}

TEST_F(PreferenceStoreTest, ValuesRoundTripThroughTheFile) {
  const std::pair<std::string, int> ints[] = {
      {"slidora_0_12", 1},       {"levelPassed3", 7},   {"min", INT_MIN}, {"max", INT_MAX},
      {"a'b; DROP TABLE x", -1}, {"\"quoted\" key", 0}, {"ключ", 42},     {"key with spaces", 123456},
  };
  const std::pair<std::string, std::string> texts[] = {
      {"rate", "false"},
      {"empty", ""},
      {"utf8", "héllo wörld 日本語 🎲"},
      {"lines", "one\ntwo\r\nthree"},
      {"'; DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
      {"🎲", "emoji key"},
  };
  {
    auto store = open();
    for (const auto& [key, value] : ints) store->setInt(key, value);
    for (const auto& [key, value] : texts) store->setText(key, value);
  }
  auto store = open();
  for (const auto& [key, value] : ints) {
    EXPECT_EQ(store->findInt(key), value) << key;
    // Neither 99 nor "fallback" below equals a stored value, so a lost key cannot pass by way of
    // its default.
    EXPECT_EQ(store->getInt(key, 99), value) << key;
  }
  for (const auto& [key, value] : texts) {
    EXPECT_EQ(store->findText(key), value) << key;
    EXPECT_EQ(store->getText(key, "fallback"), value) << key;
  }
  // 8 int keys plus 6 text keys give 14; the sum holds only while no key appears in both tables.
  EXPECT_EQ(store->keys().size(), std::size(ints) + std::size(texts));
}

TEST_F(PreferenceStoreTest, LaterWritesReplaceEarlierOnes) {
  auto store = open();
  store->setInt("tipRemain", 3);
  store->setInt("tipRemain", 2);
  store->setText("rate", "true");
  store->setText("rate", "false");
  EXPECT_EQ(store->getInt("tipRemain"), 2);
  EXPECT_EQ(store->getText("rate"), "false");
  // tipRemain was written first yet is listed second, and each key appears once although written
  // twice.
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"rate", "tipRemain"}));
}

// A key has the type of its last write; reading it as the other type finds
// nothing, and in particular the text "0" never turns into the number 0.
TEST_F(PreferenceStoreTest, AKeyKeepsTheTypeOfItsLastWrite) {
  auto store = open();
  store->setInt("n", 5);
  store->setText("t", "0");
  const size_t from = platform::log::recordedCount();
  EXPECT_EQ(store->getText("n", "d"), "d");
  EXPECT_EQ(store->getInt("t", 9), 9);
  EXPECT_TRUE(platform::log::recordedContains("\"n\"", from));
  EXPECT_TRUE(platform::log::recordedContains("\"t\"", from));
  EXPECT_FALSE(store->findText("n"));
  EXPECT_FALSE(store->findInt("t"));
  EXPECT_TRUE(store->contains("n"));
  EXPECT_TRUE(store->contains("t"));

  store->setText("n", "five");
  EXPECT_FALSE(store->findInt("n"));
  EXPECT_EQ(store->findText("n"), "five");
  store.reset();
  EXPECT_EQ(open()->findText("t"), "0");
}

// Values another program put in the file that the store does not read as an
// int or a text: they count as present but read as the default.
TEST_F(PreferenceStoreTest, ForeignValuesReadAsTheDefault) {
  // The temporary store creates the prefs table and closes at the end of this statement, before
  // the raw connection inserts into it.
  open()->setInt("probe", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES ('real', 2.5), ('blob', x'00ff'), "
                         "('huge', 9000000000)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto store = open();
  // huge is an integer, but 9000000000 is above INT_MAX (2147483647), so it must read as the
  // default rather than be cut to fit.
  for (const char* key : {"real", "blob", "huge"}) {
    EXPECT_TRUE(store->contains(key)) << key;
    EXPECT_EQ(store->getInt(key, -7), -7) << key;
    EXPECT_EQ(store->getText(key, "d"), "d") << key;
  }
}

// flush() must leave every value in the database file itself, so the file
// alone (without its write-ahead log) holds them.
TEST_F(PreferenceStoreTest, FlushPutsEveryValueInTheDatabaseFile) {
  auto key = [](int i) { return "slidora_0_" + std::to_string(i); };
  auto store = open();
  for (int i = 0; i < 50; ++i) store->setInt(key(i), i);
  EXPECT_TRUE(store->flush());

  TempDir copy;
  // store is still open here, so a clean close cannot be what moved the values into this file; the
  // -wal file is left behind on purpose.
  std::filesystem::copy_file(dir / "prefs.sqlite", copy / "prefs.sqlite");
  PreferenceStore copied(copy.path());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(copied.findInt(key(i)), i);
}

// A write the database refuses (here: another connection holds the write
// lock past the busy timeout) is kept for the session and saved by flush().
TEST_F(PreferenceStoreTest, ARefusedWriteIsKeptAndSavedByFlush) {
  auto store = open();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until a later statement
  // needed it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  const size_t from = platform::log::recordedCount();
  store->setInt("tipRemain", 22);
  EXPECT_TRUE(platform::log::recordedContains("\"tipRemain\"", from));
  EXPECT_EQ(store->getInt("tipRemain"), 22);
  // The lock is still held, so this attempt fails too; the ROLLBACK below frees it and the same
  // call then succeeds.
  EXPECT_FALSE(store->flush());

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->flush());
  store.reset();
  EXPECT_EQ(open()->findInt("tipRemain"), 22);
}

TEST_F(PreferenceStoreTest, SharedStoreIsInMemoryUntilOpened) {
  PreferenceStore::closeShared();
  const size_t from = platform::log::recordedCount();
  platform::prefs().setInt("early", 1);
  EXPECT_FALSE(platform::prefs().isPersistent());
  EXPECT_GT(platform::log::recordedCount(), from);

  PreferenceStore::openShared(dir.path()).setInt("sfx", 1);
  EXPECT_TRUE(platform::prefs().isPersistent());
  EXPECT_EQ(platform::prefs().file(), dir / "prefs.sqlite");
  // Opening the file does not carry over what was set in memory before it.
  EXPECT_FALSE(platform::prefs().contains("early"));
  PreferenceStore::closeShared();
  EXPECT_EQ(open()->getInt("sfx"), 1);
}

}  // namespace
