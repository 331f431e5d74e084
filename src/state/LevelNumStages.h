#pragma once
// The stored integer "mLevelNum" carries three meanings that take turns: the
// last level button pressed (written by level selection), the stage of the
// first-level tutorial and the stage of the rating prompt (both read and
// written by the game screen and its win panel). Each meaning has its own
// accessors here, so a reader sees which one a line means; the key and the
// values stored under it are the same for all three.
#include <cstdint>

namespace LevelNumStages {

// Level selection: a level button was pressed; `stored` is its index, or
// kTutorialRequested for the first level.
void setLastLevelButton(int32_t stored);

// The first-level tutorial: kTutorialRequested until the game screen has
// opened it; every stage from -1 to 4 settles at kSettled.
inline constexpr int32_t kTutorialRequested = -1;
inline constexpr int32_t kSettled = 2;
int32_t tutorialStage();
void setTutorialStage(int32_t stage);

// The rating prompt: kRatingNotAsked (0) while a win at difficulty 1 to 4
// still asks for a rating; the game screen stores 2 or 3 when it asks.
inline constexpr int32_t kRatingNotAsked = 0;
int32_t ratingStage();
void setRatingStage(int32_t stage);

}  // namespace LevelNumStages
