// The analytics table and the leaderboard on a data folder that other copies
// of the game use at the same time, and on a damaged file: a lock held by
// another copy is waited for, writes made side by side all land, and a file
// SQLite finds damaged is moved aside (kept, never deleted) so the service
// works now and on the next launch.
#include "ServicesFixture.h"

#include "platform/Log.h"
#include "platform/store/Sqlite.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using services::AnalyticsService;
using services::LeaderboardService;
namespace sqlite = platform::sqlite;

namespace {

// One service as the tests see it: its file, one write through it (the
// n-th), what it holds, and what another copy writes to the same table.
struct ServiceFile {
  const char* name;
  const char* file;
  std::function<void(int n)> write;
  std::function<int64_t()> count;
  std::function<void()> close;
  const char* otherCopysInsert;
};

const std::vector<ServiceFile>& services() {
  static const std::vector<ServiceFile> all = {
      {"Analytics", AnalyticsService::kFileName,
       [](int n) {
         AnalyticsService::get().logEvent("probe", {{"n", int64_t(n)}});
       },
       [] { return AnalyticsService::get().countEvents("probe"); }, [] { AnalyticsService::shutdown(); },
       "INSERT INTO events (time, kind, name, params) VALUES ('2026-01-01T00:00:00.000Z', 'event', 'other', '{}')"},
      {"Leaderboard", LeaderboardService::kFileName,
       [](int n) { LeaderboardService::get().storeScore("board", "p" + std::to_string(n), "P", n); },
       [] {
         int64_t ours = 0;
         for (const auto& entry : LeaderboardService::get().top("board", 100000))
           if (entry.player.rfind('p', 0) == 0) ++ours;
         return ours;
       },
       [] { LeaderboardService::shutdown(); },
       "INSERT INTO scores (board, player, name, score) VALUES ('board', 'other' || random(), 'O', 1)"},
  };
  return all;
}

class ServiceFiles : public services_test::ServicesFixture, public ::testing::WithParamInterface<size_t> {
 protected:
  const ServiceFile& service() const { return services()[GetParam()]; }
  std::filesystem::path file() const { return dataDir / service().file; }
  // The files a damaged one was moved aside to.
  std::vector<std::filesystem::path> movedAside() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
      const std::string name = entry.path().filename().string();
      const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      if (name.rfind(std::string(service().file) + ".corrupt-", 0) == 0 && !companion) found.push_back(entry.path());
    }
    return found;
  }
  std::string listing() const {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
      names += entry.path().filename().string() + " ";
    return names;
  }
  // Makes the file with the service's tables, then closes the service.
  void createFile() {
    service().write(0);
    ASSERT_EQ(service().count(), 1);
    service().close();
  }
};

// Another copy starting at the same moment holds the file's lock while it
// sets the file up; the service waits for it instead of staying off for
// the whole session.
TEST_P(ServiceFiles, WaitsForALockAnotherCopyHoldsAtStartUp) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; CREATE TABLE startup (x);", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  });
  const size_t from = platform::log::recordedCount();
  service().write(1);
  release.join();
  EXPECT_EQ(service().count(), 1);
  EXPECT_FALSE(loggedSince(from, "cannot be used"));
  EXPECT_TRUE(movedAside().empty()) << "a locked file is not damaged";
}

// Two other copies write to the same table while this one writes: every
// write of each lands (each waits for the others' locks, and a write whose
// snapshot another's commit made stale runs again).
TEST_P(ServiceFiles, WritesOfCopiesSideBySideAllLand) {
  createFile();
  constexpr int kWrites = 40;
  std::atomic<int> othersStored{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> others;
  for (int copy = 0; copy < 2; ++copy) {
    others.emplace_back([&] {
      sqlite::Error error;
      std::optional<sqlite::Database> db = sqlite::Database::open(file(), sqlite::Database::Access::ReadWrite, error);
      if (!db) return;
      while (!go) std::this_thread::yield();
      // A copy of the game writes now and then, not in a tight loop that
      // would starve every other writer.
      for (int i = 0; i < kWrites; ++i) {
        if (db->execute(service().otherCopysInsert, error)) ++othersStored;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }
  const size_t from = platform::log::recordedCount();
  go = true;
  for (int i = 1; i <= kWrites; ++i) service().write(i);
  for (std::thread& t : others) t.join();
  EXPECT_EQ(service().count(), kWrites + 1);
  EXPECT_EQ(othersStored, 2 * kWrites);
  EXPECT_FALSE(loggedSince(from, "cannot store")) << "no write of this copy failed";
  EXPECT_FALSE(loggedSince(from, "leaderboard: database is locked"));
}

// How a file gets damaged.
struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path&)> apply;
};

const std::vector<Damage>& damages() {
  static const std::vector<Damage> all = {
      {"NotADatabase",
       [](const std::filesystem::path& file) {
         std::filesystem::remove(file.string() + "-wal");
         std::filesystem::remove(file.string() + "-shm");
         std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
       }},
      // A sound header over pages that are not what they claim to be: the
      // integrity check finds it.
      {"DamagedPages",
       [](const std::filesystem::path& file) {
         std::filesystem::remove(file.string() + "-wal");
         std::filesystem::remove(file.string() + "-shm");
         std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
         const auto size = std::filesystem::file_size(file);
         for (std::streamoff at = 4096; at + 64 < std::streamoff(size); at += 512) {
           bytes.seekp(at);
           bytes << std::string(64, '\x5a');
         }
       }},
  };
  return all;
}

TEST_P(ServiceFiles, ADamagedFileIsMovedAsideAndTheServiceWorksNowAndOnTheNextLaunch) {
  for (const Damage& damage : damages()) {
    SCOPED_TRACE(damage.name);
    // Enough rows for several pages; the writes are checkpointed at close.
    service().write(0);
    for (int i = 1; i < 400; ++i) service().write(i);
    service().close();
    for (const auto& aside : movedAside()) std::filesystem::remove(aside);
    damage.apply(file());
    const auto damagedSize = std::filesystem::file_size(file());

    const size_t from = platform::log::recordedCount();
    service().write(1);
    EXPECT_EQ(service().count(), 1);
    EXPECT_TRUE(loggedSince(from, "moved it aside"));
    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside[0]), damagedSize) << "kept as it was found";

    // The next launch opens the new file and keeps what it holds.
    service().close();
    const size_t relaunch = platform::log::recordedCount();
    service().write(2);
    EXPECT_EQ(service().count(), 2);
    EXPECT_FALSE(loggedSince(relaunch, "moved it aside"));
    EXPECT_EQ(movedAside().size(), 1u) << listing();
    service().close();
    std::filesystem::remove(file());
    std::filesystem::remove(file().string() + "-wal");
    std::filesystem::remove(file().string() + "-shm");
  }
}

INSTANTIATE_TEST_SUITE_P(Services, ServiceFiles, ::testing::Range(size_t(0), services().size()),
                         [](const auto& test) { return std::string(services()[test.param].name); });

}  // namespace
