#include "PanelsFixture.h"

using panels_test::PanelsFixture;

namespace {

class PlayTime : public PanelsFixture {};

// Retry lays the level out again and starts its count at 120 with a whole
// first second, however much of the old count's second had passed.
TEST_F(PlayTime, RetryStartsAFreshOneSecondRhythm) {
  loadGame();
  frames(60 + 54);  // the first tick, and most of the way to the second
  ASSERT_EQ(controller->timeCount, 119);
  controller->OnRetryClick();
  frames(2);  // the rebuild at the end of the frame lays the level out
  ASSERT_EQ(controller->timeCount, 120);
  frames(30);  // the old rhythm would have ticked here
  EXPECT_EQ(controller->timeCount, 120);
  frames(35);
  EXPECT_EQ(controller->timeCount, 119);
  frames(60);
  EXPECT_EQ(controller->timeCount, 118);  // one count, not two
}

}  // namespace
