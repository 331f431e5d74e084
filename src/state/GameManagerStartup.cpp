// The start-up steps of GameManager::init that belong to outside services.
// Until the localisation and leaderboard services exist they only record in
// the log that nothing was done.
#include "state/GameManager.h"

#include "platform/Log.h"
#include "state/GameData.h"

void GameManager::initPurchase() {
  // In-app purchases are not offered; hint packs are granted by the hint shop.
}

void GameManager::initLocalize() {
  const int32_t language = GameData::getInstance().GetSystemLaguage();
  platform::log::debug("no localisation service yet; language {} not applied", language);
}

void GameManager::initGameCenter() {
  platform::log::debug("no leaderboard service yet; not signed in");
}
