// The wall clock holds a stall to a quarter of a second, except across a
// wait the loop announced (an idle window sleeping until its next timer),
// which counts in full so timers after it are on time.
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using platform::WallClock;

TEST(WallClock, AStallCountsAsAQuarterSecondButAnAnnouncedWaitInFull) {
  const struct {
    const char* what;
    double allowed;
    double least, most;  // the tick after sleeping 0.4 s
  } cases[] = {
      {"an unannounced stall", 0, 0.25, 0.25},
      {"an announced wait", 0.5, 0.4, 0.75},
      {"a wait longer than announced", 0.2, 0.4, 0.45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WallClock clock;
    EXPECT_EQ(clock.tick(), 0);  // the first tick starts the clock
    if (c.allowed > 0) clock.allowGap(c.allowed);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const double seconds = clock.tick();
    EXPECT_GE(seconds, c.least);
    EXPECT_LE(seconds, c.most);
  }
  // An announcement covers one tick only.
  WallClock clock;
  clock.tick();
  clock.allowGap(1);
  clock.tick();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_DOUBLE_EQ(clock.tick(), 0.25);
}
