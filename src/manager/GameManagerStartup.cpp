// The start-up steps of GameManager::init that belong to outside services,
// and the leaderboard steps.
#include "manager/GameManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/Leaderboard.h"
#include "services/Localization.h"
#include "state/Const.h"
#include "state/GameData.h"

void GameManager::initPurchase() {
  // In-app purchases are not offered; hint packs are granted by the hint shop.
}

// Chooses the language when the scene carries the language tables; without
// them there is nothing to set (and no warning: the scene may need none).
void GameManager::initLocalize() {
  if (!platform::Engine::exists()) return;
  Localization* localization = platform::Engine::current().findObjectOfType<Localization>();
  if (!localization) return;
  GameData& game = GameData::getInstance();
  game.languageNames.clear();
  for (const std::string& path : localization->languages)
    game.languageNames.push_back(Localization::languageName(path));
  localization->SetLanguage(game.GetSystemLaguage());
}

void GameManager::initGameCenter() {
  services::LeaderboardService::get().authenticate(
      [](bool success) { GameManager::getInstance().HandleAuthenticated(success); });
}

void GameManager::HandleAuthenticated(bool success) {
  if (!success) return;
  services::LeaderboardService& board = services::LeaderboardService::get();
  board.loadFriends([](const std::vector<std::string>&) {});
  board.loadAchievements([](const std::vector<std::pair<std::string, double>>&) {});
  board.loadAchievementDescriptions([](const std::vector<std::string>&) {});
  isAuthored = true;
  submitGameCenter();
}

void GameManager::submitGameCenter() {
  if (!isAuthored) return;
  platform::log::info("submitting score...");
  ReportScore(Const::LEADER_BOARD_ID(), int64_t(GameData::getInstance().bestScore));
}

void GameManager::ReportScore(const std::string& board, int64_t score) {
  platform::log::info("submitting score to GC...");
  services::LeaderboardService& service = services::LeaderboardService::get();
  if (service.authenticated()) service.reportScore(board, score, [](bool) {});
}

void GameManager::ShowLeaderboard() {
  platform::log::info("showLeaderboard");
  services::LeaderboardService& service = services::LeaderboardService::get();
  if (service.authenticated()) service.showLeaderboardUI(Const::LEADER_BOARD_ID());
}

void GameManager::ReportProgress(const std::string& achievement, double progress) {
  services::LeaderboardService& service = services::LeaderboardService::get();
  if (service.authenticated()) service.reportProgress(achievement, progress, [](bool) {});
}

void GameManager::ShowAchievements() {
  services::LeaderboardService& service = services::LeaderboardService::get();
  if (service.authenticated()) service.showAchievementsUI();
}
