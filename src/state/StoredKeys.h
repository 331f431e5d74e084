#pragma once
// Every key of the preference store that the game reads or writes, with the
// default a read gives when the key is absent. Numbers in keys are plain
// decimal without leading zeros ("slidora_0_12", "levelPassed3").
#include <cstdint>
#include <string>

namespace StoredKeys {

// Solved state of one level (integer: 1 solved, 0 not).
std::string levelSolved(int32_t difficulty, int32_t level);
inline constexpr int32_t levelSolvedDefault = 0;

// Fewest moves a level has been solved in (integer; absent until its first
// win). A later win stores its count only when it is lower.
std::string fewestMoves(int32_t difficulty, int32_t level);

// Progress of a difficulty (integer): one more than the highest level index
// solved in order there.
std::string levelPassed(int32_t difficulty);
inline constexpr int32_t levelPassedDefault = 0;

// Music and effects toggles (integer: 1 while ticked, which mutes).
inline constexpr const char* sound = "sound";
inline constexpr const char* sfx = "sfx";
inline constexpr int32_t soundDefault = 0;
inline constexpr int32_t sfxDefault = 0;

// Hints left (integer).
inline constexpr const char* tipRemain = "tipRemain";
inline constexpr int32_t tipRemainDefault = 3;

// Text read at each state reset; nothing writes it.
inline constexpr const char* tipStart = "tipStart";
inline constexpr const char* tipStartDefault = "0";

// Continues from the win panel (integer).
inline constexpr const char* lives = "lives";
inline constexpr int32_t livesDefault = 0;

// Stage of the first-level tutorial and of the rating prompt (integer).
inline constexpr const char* mLevelNum = "mLevelNum";
inline constexpr int32_t mLevelNumDefault = 0;

// Outcome of the rating prompt (text "true" or "false").
inline constexpr const char* rate = "rate";

// The desktop window as the player left it (integers: size in points, 1 while
// it fills the screen); absent until the first window closes.
inline constexpr const char* windowWidth = "windowWidth";
inline constexpr const char* windowHeight = "windowHeight";
inline constexpr const char* fullScreen = "fullScreen";

// The language the player chose (text: a language's name, "de", "pt_BR");
// absent until a choice is made.
inline constexpr const char* language = "language";

// Fewest moves of a date's daily puzzle (integer; absent until a win without
// a hint): "daily_20261228".
std::string dailyBest(const std::string& compactDate);

// Days in a row whose daily puzzle was solved (integer), and the last such
// day as YYYYMMDD (integer).
inline constexpr const char* dailyStreak = "dailyStreak";
inline constexpr const char* dailyLastSolved = "dailyLastSolved";

// Endless levels solved at a difficulty (integer): "endless_2".
std::string endlessSolved(int32_t difficulty);

}  // namespace StoredKeys
