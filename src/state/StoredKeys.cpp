/*
 * Builds the preference store keys that carry a number or a date. Saved progress is found by these
 * exact texts, so changing one would leave existing values unread.
 */
#include "state/StoredKeys.h"

namespace StoredKeys {

std::string levelSolved(int32_t difficulty, int32_t level) {
  return "slidora_" + std::to_string(difficulty) + "_" + std::to_string(level);
}

std::string fewestMoves(int32_t difficulty, int32_t level) {
  return "moves_" + std::to_string(difficulty) + "_" + std::to_string(level);
}

std::string levelPassed(int32_t difficulty) { return "levelPassed" + std::to_string(difficulty); }

std::string dailyBest(const std::string& compactDate) { return "daily_" + compactDate; }

std::string endlessSolved(int32_t difficulty) { return "endless_" + std::to_string(difficulty); }

}  // namespace StoredKeys
