// The local analytics service and the component fa: events with their
// parameters in the table of the data directory, the dependency check's
// answer on a worker thread, and values that reach the table as data.
#include "ServicesFixture.h"

#include "services/Analytics.h"

#include <sqlite3.h>

#include <chrono>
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
  const std::vector<std::string> expected{
      "collection enabled", "user_property sign_up_method", "event search",    "event search",
      "event level_up",     "event post_score",             "event custom_progress_event",
      "user_property name", "user_property gender",         "screen bb"};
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
  ASSERT_TRUE(waitFor([&] { return loggedSince(from, "Could not resolve all analytics dependencies: UnavailableOther"); }));
  EXPECT_FALSE(component.analyticsInitialized());
  component.AnalyticsHome();  // goes to a service that was never initialised; nothing breaks
  EXPECT_EQ(AnalyticsService::get().countEvents("search"), 0);
}

}  // namespace
