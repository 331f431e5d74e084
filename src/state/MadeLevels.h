#pragma once
// The level the game screen plays when it is not a pack's: the daily puzzle
// of today or an endless level of a difficulty. It is played on the same
// board, with the same hints, undo, move count, win panel and stars as a
// pack's level, and counts as a level of its difficulty for adverts and
// analytics (GameData::difficulty is its difficulty while it is played).
// Its progress has keys of its own: a daily puzzle's best moves and the
// streak of days, and the endless levels solved per difficulty.
//
// The level itself comes from LevelPreparer; until it is ready the board
// waits (ready()), and a level that failed its proof is never built.
#include "platform/Json.h"
#include "puzzle/DailyPuzzle.h"
#include "state/LevelPreparer.h"

#include <cstdint>
#include <optional>
#include <string>

class MadeLevels {
 public:
  enum class Kind { None, Daily, Endless };

  static MadeLevels& get();

  // The date the game takes for today: the one set (--today), else the
  // clock's local date.
  static puzzle::CalendarDate today();
  static void setToday(const puzzle::CalendarDate& date);

  // The request of a date's daily puzzle and of endless level `index` of a difficulty.
  static LevelRequest dailyRequest(const puzzle::CalendarDate& date);
  static LevelRequest endlessRequest(int difficulty, int index);

  // Starts preparing today's daily puzzle (the main menu, so that it is
  // usually ready by the time it is asked for).
  static void prepareToday();

  // The game screen plays the daily puzzle of `date` from now on.
  void playDaily(const puzzle::CalendarDate& date);
  // The game screen plays the next endless level of `difficulty` (the one
  // after the number solved there), and the one after it is prepared.
  void playEndless(int difficulty);
  // Back to the packs: the difficulty a daily puzzle took over is restored.
  void stop();

  Kind kind() const { return kind_; }
  bool playing() const { return kind_ != Kind::None; }
  LevelRequest request() const { return request_; }
  // Ready, failed, or still being prepared.
  LevelPreparer::State state() const;
  // The level's record once ready, logged the first time it is taken:
  // "daily puzzle YYYY-MM-DD: " or "endless level D N: " followed by it.
  std::optional<platform::Json> takeRecord();
  // The record as one line, once ready (nothing logged).
  std::optional<std::string> recordLine() const;
  // Its stored minimum; 0 until ready.
  int minimum() const;
  // What the game screen's level number shows: the endless level's number
  // within its difficulty, the daily puzzle's date as MM-DD.
  std::string levelLabel() const;

  // A win of the level being played: a daily puzzle stores its best moves
  // (never below its minimum; a win after a hint stores none) and extends
  // the streak when the day before was solved; an endless level counts one
  // more solved.
  void recordWin(int32_t moves, bool hinted);

  // The streak to show on `date`: the stored one while its last day is
  // that date or the day before, else 0.
  static int32_t streakOn(const puzzle::CalendarDate& date);

  // Forgets the level played (tests).
  void reset();

 private:
  Kind kind_ = Kind::None;
  LevelRequest request_;
  puzzle::CalendarDate date_;
  int endlessIndex_ = 0;
  bool logged_ = false;
  std::optional<int> packDifficulty_;  // while a daily puzzle holds another
};
