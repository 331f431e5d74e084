// The local analytics service and the component fa: events with their
// parameters in the table of the data directory, the dependency check's
// answer on a worker thread, and values that reach the table as data.
#include "ServicesFixture.h"

#include "services/Analytics.h"

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

using namespace platform;
using services::AnalyticsService;

namespace {

class Analytics : public services_test::ServicesFixture {
 protected:
  // Waits (real time, bounded) for the worker thread's answer.
  static bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return done();
  }
};

TEST_F(Analytics, TheComponentInitialisesOnTheWorkerAndSendsItsEventsToTheTable) {
  GameObject& host = engine.createObject("analytics");
  fa& component = host.addComponent<fa>();
  frames(1);
  EXPECT_EQ(fa::instance.get(), &component);
  ASSERT_TRUE(waitFor([&] { return component.analyticsInitialized(); }));
  component.AnalyticsHome();
  component.AnalyticsPlay();
  component.AnalyticsLevelUp();
  component.AnalyticsScore();
  component.setPro();
  component.setScreen();

  AnalyticsService& service = AnalyticsService::get();
  EXPECT_EQ(service.countEvents("search", "search_term", "Easy"), 1);
  EXPECT_EQ(service.countEvents("search", "search_term", "Medium"), 1);
  EXPECT_EQ(service.countEvents("level_up", "level", "5"), 1);
  EXPECT_EQ(service.countEvents("level_up", "character", "mrspoon"), 1);
  EXPECT_EQ(service.countEvents("post_score", "score", "42"), 1);
  EXPECT_EQ(service.countEvents("custom_progress_event", "percent", "0.4"), 1);
  std::vector<std::string> kinds;
  for (const auto& row : service.rows()) {
    kinds.push_back(row.kind + " " + row.name);
    EXPECT_EQ(row.time.size(), 24u) << row.time;  // 2026-01-02T03:04:05.678Z
  }
  const std::vector<std::string> expected{"collection enabled",
                                          "user_property sign_up_method",
                                          "event search",
                                          "event search",
                                          "event level_up",
                                          "event post_score",
                                          "event custom_progress_event",
                                          "user_property name",
                                          "user_property gender",
                                          "screen bb"};
  EXPECT_EQ(kinds, expected);
}

TEST_F(Analytics, TheTableIsReadableByAnyoneWithSqliteAndValuesStayData) {
  // A search term that would end the statement if it were pasted into SQL.
  AnalyticsService::get().logEvent("search", {{"search_term", std::string("x'); DROP TABLE events; --")}});
  AnalyticsService::shutdown();  // closes the file

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir / "analytics.sqlite").string().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, json_extract(params, '$.search_term') FROM events", -1, &q, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "search");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)), "x'); DROP TABLE events; --");
  sqlite3_finalize(q);
  sqlite3_close(db);
}

TEST_F(Analytics, AnUnusableStoreAnswersUnavailableAndEventsAreStillHandedOver) {
  // The data directory is a file: the database cannot be made.
  const std::filesystem::path blocked = folder_.path() / "not-a-folder";
  std::ofstream(blocked) << "x";
  services::LocalServices::setDataDirectory(blocked);
  GameObject& host = engine.createObject("analytics");
  fa& component = host.addComponent<fa>();
  const size_t from = log::recordedCount();
  frames(1);
  ASSERT_TRUE(
      waitFor([&] { return loggedSince(from, "Could not resolve all analytics dependencies: UnavailableOther"); }));
  EXPECT_FALSE(component.analyticsInitialized());
  component.AnalyticsHome();  // goes to a service that was never initialised; nothing breaks
  EXPECT_EQ(AnalyticsService::get().countEvents("search"), 0);
}

// The address space of the process, in KiB (VmSize of /proc/self/status).
long addressSpaceKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
  return -1;
}

// Each start of the component (each load of the game scene) runs a check on
// a thread of its own; a finished one is joined, so its stack is given back
// instead of staying mapped for the rest of the process.
TEST_F(Analytics, TwoHundredLoadsOfTheComponentKeepNoThreadStacks) {
  const auto load = [&] {
    GameObject& host = engine.createObject("analytics");
    fa& component = host.addComponent<fa>();
    frames(1);
    ASSERT_TRUE(waitFor([&] { return component.analyticsInitialized(); }));
    engine.destroyImmediate(host);
  };
  for (int i = 0; i < 5; ++i) load();  // the allocators' own first growth
  const long before = addressSpaceKiB();
  ASSERT_GT(before, 0);
  for (int i = 0; i < 200; ++i) load();
  // 200 kept stacks would be 200 x 8 MiB; a few MiB of other growth is fine.
  EXPECT_LT(addressSpaceKiB() - before, 200 * 1024);
}

// The table keeps the newest events up to its bound; the oldest go.
TEST_F(Analytics, TheTableKeepsTheNewestEventsUpToItsBound) {
  AnalyticsService& service = AnalyticsService::get();
  service.setMaxEvents(50);
  for (int i = 0; i < 60; ++i) service.logEvent("e" + std::to_string(i));
  const auto rows = service.rows();
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows.front().name, "e10");
  EXPECT_EQ(rows.back().name, "e59");
}

}  // namespace
