// The hint grants of GameManager: hint packs from the hint shop, the
// rewarded video that earns two hints, and the advert cool-down step of a win.
#include "platform/Log.h"
#include "platform/store/PreferenceStore.h"
#include "manager/AudioHost.h"
#include "manager/GameManager.h"
#include "manager/HintStockView.h"
#include "services/Adverts.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <climits>
#include <string>

namespace {

// Adds to the stock without running past the largest count the store holds.
void addTips(int32_t count) {
  int32_t& tips = GameData::getInstance().tipRemain;
  tips = tips > INT32_MAX - count ? INT32_MAX : tips + count;
}

// Stores the stock and shows it on the game screen, when there is one.
void storeAndShowTips() {
  GameData& game = GameData::getInstance();
  platform::prefs().setInt(StoredKeys::tipRemain, game.tipRemain);
  HintStockView* view = dynamic_cast<HintStockView*>(game.main.get());
  if (!view) view = dynamic_cast<HintStockView*>(HintStockView::latest.get());
  if (view) view->hintStockChanged();
}

}  // namespace

void GameManager::buy(int index) { purchansedCallback("pack" + std::to_string(index)); }

void GameManager::purchansedCallback(const std::string& id) {
  if (id == "pack0")
    addTips(20);
  else if (id == "pack1")
    addTips(50);
  else if (id == "pack2")
    addTips(100);
  else if (id == "pack3")
    ShowRewardedAd();
  else
    platform::log::warn("hint shop: unknown pack \"{}\"", id);
  storeAndShowTips();
}

void GameManager::ShowRewardedAd() {
  if (!Adverts::isVideoReady("")) return;
  Adverts::showVideo("", [](ShowResult result) { GameManager::getInstance().HandleShowResult(result); });
}

void GameManager::HandleShowResult(ShowResult result) {
  Adverts::logShowResult(result);
  if (result == ShowResult::Finished) makeReward();
}

void GameManager::makeReward() {
  addTips(2);
  storeAndShowTips();
  platform::prefs().flush();
}

void GameManager::showInterestitial() {
  if (GameData::isAds && AudioHost::nTick == 0) AudioHost::nTick = 30;
}
