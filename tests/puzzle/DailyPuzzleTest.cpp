#include "puzzle/DailyPuzzle.h"
#include "puzzle/NeedlessBlocks.h"
#include "puzzle/PuzzleIdentity.h"
#include "puzzle/Record.h"
#include "puzzle/Solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace puzzle {
namespace {

TEST(CalendarDates, OnlyRealDatesInTheirOneFormParse) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"2026-12-26", true},  {"2024-02-29", true},  {"2000-02-29", true},     {"0001-01-01", true},
      {"9999-12-31", true},  {"2023-02-29", false}, {"1900-02-29", false},    {"2026-13-01", false},
      {"2026-00-10", false}, {"2026-04-31", false}, {"2026-01-00", false},    {"0000-01-01", false},
      {"2026-1-01", false},  {"2026/01/01", false}, {"2026-01-011", false},   {"", false},
      {"abcd-ef-gh", false}, {"+026-01-01", false}, {"2026-01-0\xff", false},
  };
  for (const Case& c : cases) {
    const auto date = parseDate(c.text);
    EXPECT_EQ(date.has_value(), c.valid) << c.text;
    if (date) {
      EXPECT_EQ(formatDate(*date), c.text);
    }
  }
}

TEST(CalendarDates, DayNumbersWeekdaysAndKeysOfKnownDates) {
  struct Case {
    const char* text;
    int64_t day;
    int weekday;  // 0 Monday
    const char* compact;
  };
  const Case cases[] = {
      {"1970-01-01", 0, 3, "19700101"},       {"1969-12-31", -1, 2, "19691231"},
      {"2000-01-01", 10957, 5, "20000101"},   {"2000-03-01", 11017, 2, "20000301"},
      {"2026-12-26", 20813, 5, "20261226"},   {"2026-12-28", 20815, 0, "20261228"},
      {"0001-01-01", -719162, 0, "00010101"}, {"9999-12-31", 2932896, 4, "99991231"},
  };
  for (const Case& c : cases) {
    const CalendarDate date = *parseDate(c.text);
    EXPECT_EQ(dayNumber(date), c.day) << c.text;
    EXPECT_EQ(weekday(date), c.weekday) << c.text;
    EXPECT_EQ(compactDate(date), c.compact);
  }
  // Every day of a span round-trips and follows the one before it.
  for (int64_t day = -800; day < 40000; day += 7) {
    const CalendarDate date = dateOfDay(day);
    EXPECT_EQ(dayNumber(date), day);
    EXPECT_EQ(parseDate(formatDate(date)), date);
  }
}

TEST(DailyPuzzle, BandRisesFromMondayToSaturday) {
  // 2026-12-28 is a Monday.
  const int expected[] = {0, 1, 2, 2, 3, 4, 1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(dailyDifficulty(dateOfDay(20815 + i)), expected[i]) << "weekday " << i;
}

// The minimum the solver finds, and no block but the red one can go.
void expectProven(const FreshLevel& made, const std::string& what) {
  const SolveResult solved = solve(made.level);
  ASSERT_EQ(solved.status, SolveStatus::Solved) << what;
  EXPECT_EQ(solved.moves, made.moves) << what;
  EXPECT_EQ(findNeedlessBlock(made.level, made.moves), -1) << what;
  EXPECT_TRUE(moveBandOf(made.difficulty).holds(made.moves)) << what << ": " << made.moves;
}

// 64-bit FNV-1a: a short, fixed fingerprint of a record line.
uint64_t fingerprint(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) hash = (hash ^ uint8_t(c)) * 0x100000001b3ULL;
  return hash;
}

TEST(DailyPuzzle, FourteenDaysGiveFourteenProvenPuzzlesInTheirDaysBands) {
  // The fingerprints of the records these days have always had: a faster
  // search must make the same puzzles (bench/fresh-levels/same-records.sh
  // holds a year of dates and many endless seeds to the same).
  const uint64_t records[14] = {
      0x677e050ea7eae1bc, 0x654de8c9778abd72, 0x9460faed396691a8, 0xa54221a089f57a4f, 0xbaa6f39d8a9d93ff,
      0x39e1c1d85b9b6c95, 0xf9c327895f972f2b, 0xc2807023ebba2359, 0x71a03ee5ca2de499, 0x7dd73d2722cc9983,
      0x2c43f7a2a8f93f77, 0x2532dd3358c38759, 0x23c5082889813d1b, 0xa17d658a79a0c414,
  };
  std::set<std::string> puzzles;
  const int64_t firstMonday = 20815;  // 2026-12-28
  for (int64_t day = firstMonday; day < firstMonday + 14; ++day) {
    const CalendarDate date = dateOfDay(day);
    const std::string name = formatDate(date);
    const std::optional<FreshLevel> made = dailyPuzzle(date);
    ASSERT_TRUE(made) << name;
    EXPECT_EQ(fingerprint(levelRecordLine(made->level, made->moves)), records[day - firstMonday])
        << name << ": " << levelRecordLine(made->level, made->moves);
    EXPECT_EQ(made->difficulty, dailyDifficulty(date)) << name;
    expectProven(*made, name);
    if (weekday(date) == 0) {
      EXPECT_LE(made->moves, 10) << name;
    }
    if (weekday(date) == 5) {
      EXPECT_GE(made->moves, 34) << name;
    }
    EXPECT_TRUE(puzzles.insert(puzzleIdentity(made->level)).second) << name << " repeats an earlier day";
  }
}

// The record of a date and of an endless level is part of what players
// share: the same on every machine and build. These are the records the
// desktop build made; the browser test finds the same ones.
TEST(DailyPuzzle, SameInputGivesTheSameRecord) {
  struct Case {
    const char* what;
    int difficulty;  // -1: the daily puzzle of `date`
    const char* date;
    uint64_t seed;
    uint64_t index;
    const char* record;  // empty: only the same twice
  };
  const Case cases[] = {
      {"Monday", -1, "2026-12-28", 0, 0,
       R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":2,"w":1,"h":2},{"x":3,"y":1,"w":3,"h":1},)"
       R"({"x":1,"y":4,"w":3,"h":1},{"x":4,"y":2,"w":2,"h":1},{"x":4,"y":0,"w":2,"h":1},)"
       R"({"x":2,"y":5,"w":2,"h":1},{"x":5,"y":3,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6,"s":{"moves":8}})"},
      {"Friday", -1, "2027-01-01", 0, 0, ""},
      {"endless 0", 0, "", 1, 0,
       R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":2,"h":1},{"x":1,"y":1,"w":1,"h":2},)"
       R"({"x":2,"y":1,"w":2,"h":1},{"x":2,"y":0,"w":2,"h":1},{"x":2,"y":2,"w":1,"h":3},)"
       R"({"x":3,"y":3,"w":1,"h":2},{"x":4,"y":0,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6,"s":{"moves":9}})"},
      {"endless 2, seed 9, fourth", 2, "", 9, 3, ""},
  };
  for (const Case& c : cases) {
    auto make = [&] {
      return c.difficulty < 0 ? dailyPuzzle(*parseDate(c.date))
                              : makeFreshLevel(c.difficulty, endlessSeed(c.seed, c.difficulty, c.index));
    };
    const std::optional<FreshLevel> first = make();
    const std::optional<FreshLevel> again = make();
    ASSERT_TRUE(first && again) << c.what;
    EXPECT_EQ(levelRecordLine(first->level, first->moves), levelRecordLine(again->level, again->moves)) << c.what;
    EXPECT_EQ(first->attempt, again->attempt) << c.what;
    if (*c.record) {
      EXPECT_EQ(levelRecordLine(first->level, first->moves), c.record) << c.what;
    }
  }
}

TEST(EndlessLevels, SeedsAndIndicesGiveDifferentProvenLevels) {
  for (int difficulty = 0; difficulty < 3; ++difficulty) {
    std::set<std::string> seen;
    for (uint64_t index = 0; index < 4; ++index) {
      const auto made = makeFreshLevel(difficulty, endlessSeed(1, difficulty, index));
      const std::string what = "difficulty " + std::to_string(difficulty) + " level " + std::to_string(index);
      ASSERT_TRUE(made) << what;
      expectProven(*made, what);
      EXPECT_TRUE(seen.insert(puzzleIdentity(made->level)).second) << what;
    }
  }
  EXPECT_NE(endlessSeed(1, 0, 0), endlessSeed(2, 0, 0));
  EXPECT_NE(endlessSeed(1, 0, 0), endlessSeed(1, 1, 0));
  EXPECT_NE(endlessSeed(1, 0, 0), endlessSeed(1, 0, 1));
}

TEST(EndlessLevels, TheSearchInStepsFindsWhatTheWholeSearchFinds) {
  FreshLevelSearch search(1, endlessSeed(3, 1, 0));
  int steps = 0;
  while (!search.step()) ++steps;
  EXPECT_GT(steps, 3);  // an exploration or a proof search per step, not one long call
  const auto whole = makeFreshLevel(1, endlessSeed(3, 1, 0));
  ASSERT_TRUE(search.level() && whole);
  EXPECT_EQ(search.level()->level, whole->level);
  EXPECT_TRUE(search.step());  // a finished search stays finished
}

TEST(EndlessLevels, ASearchWithoutAttemptsEndsWithNothing) {
  FreshLevelSearch search(4, 1, 0);
  EXPECT_TRUE(search.step());
  EXPECT_FALSE(search.level());
}

}  // namespace
}  // namespace puzzle
