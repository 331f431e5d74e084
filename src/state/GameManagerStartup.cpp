// The start-up steps of GameManager::init that belong to outside services.
// Until the leaderboard service exists its step only records in the log that
// nothing was done.
#include "state/GameManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/Localization.h"
#include "state/GameData.h"

void GameManager::initPurchase() {
  // In-app purchases are not offered; hint packs are granted by the hint shop.
}

// Chooses the language when the scene carries the language tables; without
// them there is nothing to set (and no warning: the scene may need none).
void GameManager::initLocalize() {
  if (!platform::Engine::exists()) return;
  Localization* localization = platform::Engine::current().findObjectOfType<Localization>();
  if (localization) localization->SetLanguage(GameData::getInstance().GetSystemLaguage());
}

void GameManager::initGameCenter() {
  platform::log::debug("no leaderboard service yet; not signed in");
}

void GameManager::submitGameCenter() {
  platform::log::debug("no leaderboard service yet; {} solved levels not submitted", GameData::getInstance().bestScore);
}
