/*
 * Creates the single GameManager on first use and fills GameData from the preference store. init
 * runs the start-up steps once, loadProgress among them, and later calls return at once, so each
 * screen can call it from its own start. After discard, the next getInstance and init begin from
 * scratch.
 */
#include "manager/GameManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/store/PreferenceStore.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <algorithm>

GameManager& GameManager::getInstance() {
  if (!instance) {
    instance = std::make_unique<GameManager>();
    if (platform::Engine::exists()) {
      // The music object is looked up only at creation; if it is absent then, this lookup is not
      // repeated.
      if (platform::GameObject* host = platform::Engine::current().find("music")) instance->music = host->ref();
    }
  }
  return *instance;
}

void GameManager::discard() {
  instance.reset();
  // Reset together with the instance, otherwise init would skip loading for the next one.
  inited = false;
}

void GameManager::init() {
  if (inited) return;
  initPurchase();
  initLocalize();
  loadProgress();
  initGameCenter();
  inited = true;
}

void GameManager::loadProgress() {
  GameData& game = GameData::getInstance();
  platform::PreferenceStore& store = platform::prefs();

  int32_t solved = 0;
  game.levelStates.clear();
  for (size_t d = 0; d < GameData::totalLevel.size(); ++d) {
    std::vector<int32_t>& states = game.levelStates.emplace_back();
    for (int32_t l = 0; l < GameData::totalLevel[d]; ++l) {
      const int32_t state = store.getInt(StoredKeys::levelSolved(int32_t(d), l), StoredKeys::levelSolvedDefault);
      states.push_back(state);
      // Only a state of exactly 1 counts towards bestScore, which is recounted here rather than
      // stored.
      if (state == 1) ++solved;
    }
  }

  game.levelPass.clear();
  for (size_t d = 0; d < GameData::totalLevel.size(); ++d) {
    const std::string key = StoredKeys::levelPassed(int32_t(d));
    int32_t pass = store.getInt(key, StoredKeys::levelPassedDefault);
    // Outside 0 to the level count the value would lock every level or
    // point past the last one; the stored value is left as it is.
    if (pass < 0 || pass > GameData::totalLevel[d]) {
      // With 40 levels, a stored 55 becomes 40 and -3 becomes 0; 40 itself is valid.
      const int32_t kept = std::clamp(pass, 0, GameData::totalLevel[d]);
      platform::log::warn("stored \"{}\" = {} is outside 0 to {}; using {}", key, pass, GameData::totalLevel[d], kept);
      pass = kept;
    }
    game.levelPass.push_back(pass);
  }

  game.bestScore = solved;
  platform::log::info("bestScore is:{}", solved);

  game.isSoundOn = store.getInt(StoredKeys::sound, StoredKeys::soundDefault);
  game.isSfxOn = store.getInt(StoredKeys::sfx, StoredKeys::sfxDefault);
  int32_t tips = store.getInt(StoredKeys::tipRemain, StoredKeys::tipRemainDefault);
  if (tips < 0) {
    platform::log::warn("stored \"{}\" = {} is negative; using 0", StoredKeys::tipRemain, tips);
    tips = 0;
  }
  game.tipRemain = tips;
}

platform::GameObject* GameManager::getObjectByName(std::string_view objname) const {
  if (!platform::Engine::exists()) return nullptr;
  platform::GameObject* last = nullptr;
  // The callback returns true even on a match, so the walk goes on and the last object of that
  // name wins. The result is null when none matches.
  platform::Engine::current().forEachObject([&](platform::GameObject& object) {
    if (object.name() == objname) last = &object;
    return true;
  });
  return last;
}
