#pragma once
// The daily puzzle: one proven level per calendar date, made from the date
// alone, so every player gets the same level on the same day. Its band rises
// through the week: Monday difficulty 0, Tuesday 1, Wednesday and Thursday 2,
// Friday 3, Saturday 4 (34-51 moves); Sunday, after the hardest, is a gentler
// day at difficulty 1. Dates are the proleptic Gregorian calendar, years 1 to
// 9999; all the arithmetic is on whole numbers.
#include "puzzle/FreshLevels.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace puzzle {

struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length
  bool operator==(const CalendarDate&) const = default;
};

// "YYYY-MM-DD" with exactly those digits and a real date; nothing otherwise.
std::optional<CalendarDate> parseDate(std::string_view text);
// "YYYY-MM-DD".
std::string formatDate(const CalendarDate& date);
// "YYYYMMDD", as the stored key of the date's best moves uses it.
std::string compactDate(const CalendarDate& date);

// Days since 1970-01-01 (negative before it), and back.
int64_t dayNumber(const CalendarDate& date);
CalendarDate dateOfDay(int64_t dayNumber);

// 0 Monday ... 6 Sunday.
int weekday(const CalendarDate& date);

// The difficulty whose band the date's puzzle comes from.
int dailyDifficulty(const CalendarDate& date);

// The seed the date's puzzle is made from.
uint64_t dailySeed(const CalendarDate& date);

// The date's search, to run in steps (see FreshLevelSearch).
FreshLevelSearch dailySearch(const CalendarDate& date);

// The date's puzzle at once; nothing only if every attempt failed its proof.
std::optional<FreshLevel> dailyPuzzle(const CalendarDate& date);

}  // namespace puzzle
