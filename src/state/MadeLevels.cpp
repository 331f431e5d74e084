/*
 * Chooses the level played outside the packs, asks LevelPreparer to make it and stores what a win
 * earns. playDaily() and playEndless() set kind_ and request_; state(), takeRecord(), recordLine()
 * and minimum() then look that request up in the preparer at every call, so the level itself is
 * never kept here. Both begin with stop(), which gives GameData::difficulty back before a new
 * level is set up. Solved counts, best moves and the streak live in the preference store.
 */
#include "state/MadeLevels.h"

#include "platform/Log.h"
#include "platform/store/PreferenceStore.h"
#include "puzzle/Record.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <climits>
#include <ctime>

namespace {

// The seed of the game's own endless levels; `slidora-levels endless --seed 1`
// prints the same ones.
constexpr uint64_t kEndlessSeed = 1;

std::optional<puzzle::CalendarDate>& setDate() {
  static std::optional<puzzle::CalendarDate> date;
  return date;
}

// 2026-12-28 becomes 2026 * 10000 + 12 * 100 + 28 = 20261228. Good for storing and comparing, not
// for counting days: one less than 20260301 is no date.
int32_t compactNumber(const puzzle::CalendarDate& date) { return date.year * 10000 + date.month * 100 + date.day; }

}  // namespace

MadeLevels& MadeLevels::get() {
  static MadeLevels levels;
  return levels;
}

puzzle::CalendarDate MadeLevels::today() {
  if (setDate()) return *setDate();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm_year counts from 1900 and tm_mon from 0, so 126, 11, 28 is 2026-12-28.
  return puzzle::CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void MadeLevels::setToday(const puzzle::CalendarDate& date) { setDate() = date; }

LevelRequest MadeLevels::dailyRequest(const puzzle::CalendarDate& date) {
  return LevelRequest{puzzle::dailyDifficulty(date), puzzle::dailySeed(date)};
}

LevelRequest MadeLevels::endlessRequest(int difficulty, int index) {
  // A negative index is raised to 0 before the cast, which would turn -1 into 2^64 - 1.
  return LevelRequest{difficulty, puzzle::endlessSeed(kEndlessSeed, difficulty, uint64_t(std::max(0, index)))};
}

void MadeLevels::prepareToday() { LevelPreparer::get().prepare(dailyRequest(today())); }

void MadeLevels::playDaily(const puzzle::CalendarDate& date) {
  stop();
  kind_ = Kind::Daily;
  date_ = date;
  request_ = dailyRequest(date);
  logged_ = false;
  // Saved only after stop() has put the pack's difficulty back; otherwise a second daily puzzle in
  // a row would save the first one's difficulty as the pack's.
  packDifficulty_ = GameData::difficulty;
  GameData::difficulty = request_.difficulty;
  LevelPreparer::get().prepare(request_);
}

void MadeLevels::playEndless(int difficulty) {
  stop();
  kind_ = Kind::Endless;
  // The solved count is also the zero-based index of the next level: with 4 solved, index 4 is
  // played and shown as level 5.
  endlessIndex_ = std::max(0, platform::prefs().getInt(StoredKeys::endlessSolved(difficulty), 0));
  request_ = endlessRequest(difficulty, endlessIndex_);
  logged_ = false;
  LevelPreparer& preparer = LevelPreparer::get();
  preparer.prepare(endlessRequest(difficulty, endlessIndex_ + 1));
  preparer.prepare(request_);  // asked last, so made first
}

void MadeLevels::stop() {
  // Empty unless a daily puzzle is being played, so stopping twice or after an endless level
  // leaves the difficulty alone.
  if (packDifficulty_) GameData::difficulty = *packDifficulty_;
  packDifficulty_.reset();
  kind_ = Kind::None;
  logged_ = false;
}

void MadeLevels::reset() {
  stop();
  request_ = {};
  endlessIndex_ = 0;
}

LevelPreparer::State MadeLevels::state() const {
  if (!playing()) return LevelPreparer::State::Unknown;
  return LevelPreparer::get().state(request_);
}

std::optional<platform::Json> MadeLevels::takeRecord() {
  if (!playing()) return std::nullopt;
  const std::optional<puzzle::FreshLevel> level = LevelPreparer::get().level(request_);
  if (!level) return std::nullopt;
  const std::string line = puzzle::levelRecordLine(level->level, level->moves);
  if (!logged_) {
    if (kind_ == Kind::Daily) {
      platform::log::info("daily puzzle {}: {}", puzzle::formatDate(date_), line);
    } else {
      platform::log::info("endless level {} {}: {}", request_.difficulty, endlessIndex_ + 1, line);
    }
    logged_ = true;
  }
  std::string error;
  std::optional<puzzle::Record> record = puzzle::parseRecord(line, &error);
  if (!record) {  // the writer's own text: never seen
    platform::log::error("made level: {}", error);
    return std::nullopt;
  }
  return platform::Json(std::move(*record));
}

std::optional<std::string> MadeLevels::recordLine() const {
  if (!playing()) return std::nullopt;
  const std::optional<puzzle::FreshLevel> level = LevelPreparer::get().level(request_);
  if (!level) return std::nullopt;
  return puzzle::levelRecordLine(level->level, level->moves);
}

int MadeLevels::minimum() const {
  if (!playing()) return 0;
  const std::optional<puzzle::FreshLevel> level = LevelPreparer::get().level(request_);
  return level ? level->moves : 0;
}

std::string MadeLevels::levelLabel() const {
  if (kind_ == Kind::Endless) return std::to_string(endlessIndex_ + 1);
  // Drops the year and its dash: 2026-12-28 gives 12-28.
  if (kind_ == Kind::Daily) return puzzle::formatDate(date_).substr(5);
  return "";
}

void MadeLevels::recordWin(int32_t moves, bool hinted) {
  platform::PreferenceStore& store = platform::prefs();
  if (kind_ == Kind::Endless) {
    const std::string key = StoredKeys::endlessSolved(request_.difficulty);
    const int32_t solved = std::max(0, store.getInt(key, 0));
    // endlessIndex_ stays at the level won; the next playEndless() reads the new count.
    store.setInt(key, solved == INT_MAX ? solved : solved + 1);
    platform::log::info("endless level won: difficulty {} level {}", request_.difficulty, endlessIndex_ + 1);
    return;
  }
  if (kind_ != Kind::Daily) return;
  const int32_t least = minimum();
  // minimum() gives 0 while the level is not ready, and then no best is stored.
  if (!hinted && least > 0) {
    // No solution is shorter than the minimum; the floor keeps a damaged
    // count from ever storing a better one.
    const int32_t best = std::max(moves, least);
    const std::string key = StoredKeys::dailyBest(puzzle::compactDate(date_));
    if (!store.contains(key) || best < store.getInt(key)) store.setInt(key, best);
  }
  const int32_t day = compactNumber(date_);
  const int32_t last = store.getInt(StoredKeys::dailyLastSolved, 0);
  if (last == day) return;  // solved before today: the streak has it already
  // Goes through the day number to cross month ends: the day before 20260301 is 20260228.
  const int32_t yesterday = compactNumber(puzzle::dateOfDay(puzzle::dayNumber(date_) - 1));
  // With 4 stored and 20261227 as the last day, a win for 20261228 makes 5; after a missed day the
  // streak starts again at 1.
  const int32_t streak = last == yesterday ? std::max(0, store.getInt(StoredKeys::dailyStreak, 0)) + 1 : 1;
  store.setInt(StoredKeys::dailyStreak, streak);
  store.setInt(StoredKeys::dailyLastSolved, day);
  platform::log::info("daily puzzle won: {} in {} moves{}, streak {}", puzzle::formatDate(date_), moves,
                      hinted ? " with a hint" : "", streak);
}

int32_t MadeLevels::streakOn(const puzzle::CalendarDate& date) {
  platform::PreferenceStore& store = platform::prefs();
  const int32_t last = store.getInt(StoredKeys::dailyLastSolved, 0);
  const int32_t day = compactNumber(date);
  const int32_t yesterday = compactNumber(puzzle::dateOfDay(puzzle::dayNumber(date) - 1));
  // The day before counts too, so the streak is still shown while the date's own puzzle is
  // unsolved.
  if (last != day && last != yesterday) return 0;
  return std::max(0, store.getInt(StoredKeys::dailyStreak, 0));
}
