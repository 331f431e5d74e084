/*
 * Checks what wins on daily and endless puzzles store: the best moves of a day, the streak of days
 * and the solved count per difficulty. It also checks the difficulty in force while a daily puzzle
 * is played. A test asks for a puzzle, waits until LevelPreparer has it ready, and then reads its
 * minimum and records a win. MadeLevels is one shared object, so it is reset after each test.
 */
#include "StateFixture.h"
#include "state/MadeLevels.h"
#include "state/StoredKeys.h"

#include <chrono>
#include <thread>

namespace state_test {
namespace {

using puzzle::CalendarDate;

class MadeLevelsTest : public StateFixture {
 protected:
  // The reset comes first, while the test's store and resource root are still open; the base class
  // closes them.
  void TearDown() override {
    MadeLevels::get().reset();
    StateFixture::TearDown();
  }

  // Plays the daily puzzle of `date` once it is made.
  static void playDaily(const char* date) {
    MadeLevels& made = MadeLevels::get();
    made.playDaily(*puzzle::parseDate(date));
    waitUntilMade();
  }
  static void waitUntilMade() {
    // The limit turns a preparation that never finishes into a failed check instead of a hang. The
    // loop has to call pump itself, as nothing else in the test does.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (MadeLevels::get().state() == LevelPreparer::State::Preparing && std::chrono::steady_clock::now() < limit) {
      LevelPreparer::get().pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(MadeLevels::get().state(), LevelPreparer::State::Ready);
  }
};

// Mondays are quick to make: 2026-12-28, 2027-01-04, 2027-01-11 and the
// Tuesday 2026-12-29 between them.
TEST_F(MadeLevelsTest, DailyWinsKeepTheBestMovesAndCountTheDaysInARow) {
  struct Win {
    const char* date;
    int extraMoves;  // over the minimum
    bool hinted;
    const char* bestKey;
    int best;  // over the minimum; -1: nothing stored
    int streak;
    const char* why;
  };
  // The rows build on each other in one store, so their order matters. The second row stores the
  // minimum, which is why five extra moves in the third change nothing. 29 December follows 28
  // December and makes the streak 2; 4 January does not follow on, so it starts again at 1.
  const Win wins[] = {
      {"2026-12-28", 3, false, "daily_20261228", 3, 1, "a first win starts the streak"},
      {"2026-12-28", 0, false, "daily_20261228", 0, 1, "a better win the same day keeps the streak"},
      {"2026-12-28", 5, false, "daily_20261228", 0, 1, "a worse win keeps the best"},
      {"2026-12-29", 0, true, "daily_20261229", -1, 2, "a hinted win stores no best but counts the day"},
      {"2027-01-04", 0, false, "daily_20270104", 0, 1, "a missed day starts the streak again"},
  };
  for (const Win& w : wins) {
    playDaily(w.date);
    MadeLevels& made = MadeLevels::get();
    const int minimum = made.minimum();
    ASSERT_GT(minimum, 0) << w.date;
    made.recordWin(minimum + w.extraMoves, w.hinted);
    if (w.best < 0) {
      EXPECT_FALSE(store().contains(w.bestKey)) << w.why;
    } else {
      EXPECT_EQ(store().getInt(w.bestKey, -1), minimum + w.best) << w.why;
    }
    EXPECT_EQ(store().getInt(StoredKeys::dailyStreak, -1), w.streak) << w.why;
    made.stop();
  }
}

TEST_F(MadeLevelsTest, AWinBelowTheMinimumIsStoredAsTheMinimum) {
  playDaily("2026-12-28");
  const int minimum = MadeLevels::get().minimum();
  MadeLevels::get().recordWin(1, false);  // only a fault could count fewer moves
  EXPECT_EQ(store().getInt("daily_20261228", -1), minimum);
}

TEST_F(MadeLevelsTest, TheShownStreakLapsesAfterAMissedDay) {
  store().setInt(StoredKeys::dailyStreak, 4);
  // The day is stored as the number 20261231. 1 January 2027 would be 20270101, which is 8870
  // more, so the next day must be found by the calendar and not by subtraction. A date before the
  // last solved day also shows 0.
  store().setInt(StoredKeys::dailyLastSolved, 20261231);
  struct Case {
    CalendarDate on;
    int shown;
  };
  const Case cases[] = {{{2026, 12, 31}, 4}, {{2027, 1, 1}, 4}, {{2027, 1, 2}, 0}, {{2026, 12, 1}, 0}};
  for (const Case& c : cases) EXPECT_EQ(MadeLevels::streakOn(c.on), c.shown) << puzzle::formatDate(c.on);
}

TEST_F(MadeLevelsTest, EndlessWinsCountPerDifficultyAndMoveOnToTheNextLevel) {
  MadeLevels& made = MadeLevels::get();
  made.playEndless(1);
  waitUntilMade();
  EXPECT_EQ(made.levelLabel(), "1");
  const LevelRequest first = made.request();
  made.recordWin(made.minimum(), true);  // hinted or not, a solved level counts
  EXPECT_EQ(store().getInt(StoredKeys::endlessSolved(1), -1), 1);
  EXPECT_FALSE(store().contains(StoredKeys::endlessSolved(0)));
  // There is no wait here: the label and the request are already set before the level is made. The
  // label is the solved count plus one, so one win turns "1" into "2".
  made.playEndless(1);
  EXPECT_EQ(made.levelLabel(), "2");
  EXPECT_FALSE(made.request() == first);
  EXPECT_EQ(made.request(), MadeLevels::endlessRequest(1, 1));
}

TEST_F(MadeLevelsTest, ADailyPuzzleTakesItsDifficultyOnlyWhileItIsPlayed) {
  // A value other than the daily's 4 and the fixture's 0, so that the check after stop proves that
  // the earlier difficulty was put back.
  GameData::difficulty = 2;
  MadeLevels::get().playDaily({2027, 1, 2});  // a Saturday
  EXPECT_EQ(GameData::difficulty, 4);         // adverts and analytics see a level of difficulty 4
  MadeLevels::get().stop();
  EXPECT_EQ(GameData::difficulty, 2);
  EXPECT_FALSE(MadeLevels::get().takeRecord());
}

}  // namespace
}  // namespace state_test
