/*
 * All accessors share one stored integer, so writing one meaning replaces the others: after
 * setLastLevelButton(5), tutorialStage() and ratingStage() both return 5.
 */
#include "state/LevelNumStages.h"

#include "platform/store/PreferenceStore.h"
#include "state/StoredKeys.h"

namespace LevelNumStages {

namespace {
// Before the first write, both stages read as mLevelNumDefault.
int32_t stored() { return platform::prefs().getInt(StoredKeys::mLevelNum, StoredKeys::mLevelNumDefault); }
void store(int32_t value) { platform::prefs().setInt(StoredKeys::mLevelNum, value); }
}  // namespace

void setLastLevelButton(int32_t value) { store(value); }
int32_t tutorialStage() { return stored(); }
void setTutorialStage(int32_t stage) { store(stage); }
int32_t ratingStage() { return stored(); }
void setRatingStage(int32_t stage) { store(stage); }

}  // namespace LevelNumStages
