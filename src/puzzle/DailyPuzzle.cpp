/*
 * Turns a calendar date into a level search. The date's day count gives the weekday, which picks
 * the difficulty, and also selects the random stream whose first draw is the seed; dailySearch
 * joins the two and dailyPuzzle steps that search to its end. Only parseDate checks a date: the
 * other functions take its fields as they come.
 */
#include "puzzle/DailyPuzzle.h"

#include "puzzle/Random.h"

#include <array>
#include <cstdio>

namespace puzzle {
namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The table index needs a month from 1 to 12. February has 29 days in 2000 and 2024 but 28 in
  // 1900, which divides by 100 and not by 400.
  return month == 2 && isLeapYear(year) ? 29 : kDays[size_t(month - 1)];
}

// Does no bounds check: the caller must have checked the length first. Signs and spaces fail like
// letters.
bool readDigits(std::string_view text, size_t from, size_t count, int& out) {
  out = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

// Monday 0 ... Sunday 6 to a difficulty.
constexpr std::array<int, 7> kWeekdayDifficulty{0, 1, 2, 2, 3, 4, 1};

}  // namespace

std::optional<CalendarDate> parseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  CalendarDate date;
  if (!readDigits(text, 0, 4, date.year) || !readDigits(text, 5, 2, date.month) || !readDigits(text, 8, 2, date.day))
    return std::nullopt;
  if (date.year < 1 || date.month < 1 || date.month > 12) return std::nullopt;
  // The month's range is checked before this line because daysInMonth indexes its table with it.
  if (date.day < 1 || date.day > daysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

std::string formatDate(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string compactDate(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
  return text;
}

// Days from civil dates and back, counting in 400-year eras of 146,097 days
// that start on 1 March, so that the leap day ends each year of the count.
int64_t dayNumber(const CalendarDate& date) {
  // January and February belong to the year before, as the counted year starts in March.
  const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so a negative year is shifted to round down: -1 gives era -1,
  // not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t m = date.month;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April,
  // 61 for May.
  const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CalendarDate dateOfDay(int64_t days) {
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing, so the result stays within 0 to 399: the era's last
  // day, 146096, becomes 145999 and gives 399.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  CalendarDate date;
  date.day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
  date.month = int(mp < 10 ? mp + 3 : mp - 9);
  date.year = int(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

int weekday(const CalendarDate& date) {
  // 1970-01-01 was a Thursday (3 counting from Monday).
  const int64_t shifted = (dayNumber(date) + 3) % 7;
  // The remainder keeps the sign of a day before 1970: 1969-12-28 is day -4, which gives -1 and
  // then 6, a Sunday.
  return int(shifted < 0 ? shifted + 7 : shifted);
}

int dailyDifficulty(const CalendarDate& date) { return kWeekdayDifficulty[size_t(weekday(date))]; }

uint64_t dailySeed(const CalendarDate& date) {
  return Random::stream(0x5d1da11e5eedULL, uint64_t(dayNumber(date))).next();
}

FreshLevelSearch dailySearch(const CalendarDate& date) {
  return FreshLevelSearch(dailyDifficulty(date), dailySeed(date));
}

std::optional<FreshLevel> dailyPuzzle(const CalendarDate& date) {
  FreshLevelSearch search = dailySearch(date);
  while (!search.step()) {
  }
  return search.level();
}

}  // namespace puzzle
