// The push inbox (what is delivered, what is left alone, what the log gets)
// and the local leaderboard with the leaderboard steps of GameManager.
#include "ServicesFixture.h"

#include "platform/components/Label.h"
#include "state/Const.h"
#include "state/GameData.h"
#include "manager/GameManager.h"

#include <fstream>

using namespace platform;
using services::LeaderboardService;
using services::PushService;

namespace {

class Push : public services_test::ServicesFixture {
 protected:
  void put(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dataDir / "inbox");
    std::ofstream(dataDir / "inbox" / name, std::ios::binary) << text;
  }
};

TEST_F(Push, MessagesAreDeliveredWithinASecondAndOnlyPlainJsonFilesInTheInbox) {
  GameObject& host = engine.createObject("notifications");
  host.addComponent<NotificationController>();
  const size_t from = log::recordedCount();
  frames(2);
  EXPECT_TRUE(loggedSince(from, "Received a registration token"));
  // The token itself never reaches the log: the line is the whole notice.
  EXPECT_EQ(countLoggedSince(from, "Received a registration token"), 1u);

  put("a.json", R"({"from": "Slidora Team", "body": "New levels"})");
  put("b.json", R"({"from": "Evil\nReceived a message from: forged", "body": ""})");
  put("note.txt", R"({"from": "not json by name", "body": ""})");
  put("broken.json", "{not json");
  put("big.json", R"({"from": "big", "body": ")" + std::string(70 * 1024, 'x') + "\"}");
  std::filesystem::create_directories(dataDir / "inbox" / "folder.json");
  // A link out of the inbox is neither read nor removed through.
  const std::filesystem::path outside = folder_.path() / "outside.json";
  std::ofstream(outside) << R"({"from": "outside", "body": ""})";
  std::filesystem::create_symlink(outside, dataDir / "inbox" / "link.json");

  seconds(1);
  EXPECT_TRUE(loggedSince(from, "Received a message from: Slidora Team"));
  EXPECT_TRUE(loggedSince(from, "Received a message from: Evil?Received a message from: forged"));
  EXPECT_EQ(countLoggedSince(from, "Received a message from:"), 2u);  // the forged one stays inside its own line
  EXPECT_FALSE(loggedSince(from, "from: outside"));
  EXPECT_FALSE(loggedSince(from, "from: big"));
  EXPECT_TRUE(loggedSince(from, "\"broken.json\" is not a message"));
  const auto inbox = dataDir / "inbox";
  EXPECT_FALSE(std::filesystem::exists(inbox / "a.json"));
  EXPECT_FALSE(std::filesystem::exists(inbox / "broken.json"));
  EXPECT_FALSE(std::filesystem::exists(inbox / "big.json"));
  EXPECT_TRUE(std::filesystem::exists(inbox / "note.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(inbox / "folder.json"));
  EXPECT_TRUE(std::filesystem::is_symlink(inbox / "link.json"));
  EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(Push, NobodyListeningLeavesTheMessagesWaiting) {
  GameObject& host = engine.createObject("notifications");
  host.addComponent<NotificationController>();
  frames(2);
  engine.destroyImmediate(host);
  put("later.json", R"({"from": "Later", "body": ""})");
  seconds(1);
  EXPECT_TRUE(std::filesystem::exists(dataDir / "inbox" / "later.json"));
}

class Leaderboard : public services_test::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    writeSettings(R"({"LEADER_BOARD_ID": "board.solved", "leaderboard": {"playerName": "Ada"}})");
    Const::reloadSettings();
  }
  void TearDown() override {
    ServicesFixture::TearDown();
    Const::reloadSettings();
  }
};

TEST_F(Leaderboard, ASecondEntryChangesTheRankingAndEachPlayerKeepsTheirBest) {
  LeaderboardService& service = LeaderboardService::get();
  service.authenticate({});
  frames(10);
  ASSERT_TRUE(service.authenticated());
  ASSERT_TRUE(service.reportScore("board.solved", 7));
  auto top = service.top("board.solved");
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].rank, 1);
  EXPECT_TRUE(top[0].own);

  service.storeScore("board.solved", "p2", "Bea", 9);
  top = service.top("board.solved");
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].name, "Bea");
  EXPECT_EQ(top[1].name, "Ada");
  EXPECT_EQ(top[1].rank, 2);

  service.reportScore("board.solved", 3);  // lower than the best: the best stays
  service.reportScore("board.solved", 12);
  top = service.top("board.solved");
  EXPECT_EQ(top[0].name, "Ada");
  EXPECT_EQ(top[0].score, 12);
  EXPECT_TRUE(service.top("another.board").empty());  // scores are kept per board

  ASSERT_TRUE(service.showLeaderboardUI("board.solved"));
  frames(1);
  EXPECT_EQ(Label::firstOn(engine.find("row1/name"))->text, "1.  Ada");
  EXPECT_TRUE(engine.find("row1/mark"));
  EXPECT_FALSE(engine.find("row2/mark"));
  EXPECT_EQ(Label::firstOn(engine.find("row2/score"))->text, "9");
}

TEST_F(Leaderboard, GameManagerSubmitsOnlyOnceSignedInAndThenTheCurrentCount) {
  struct Case {
    bool offline;
    const char* expectedScore;  // "" when nothing is stored
  } cases[] = {{false, "4"}, {true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offline);
    freshProcess();
    resetServices();
    const std::filesystem::path own = dataDir / (c.offline ? "offline" : "online");
    std::filesystem::create_directories(own);
    services::LocalServices::setDataDirectory(own);
    services::LocalServices::setLeaderboardOffline(c.offline);
    GameManager& manager = GameManager::getInstance();
    GameData::getInstance().bestScore = 3;
    manager.submitGameCenter();  // before the sign-in's answer: nothing
    EXPECT_TRUE(LeaderboardService::get().top(Const::LEADER_BOARD_ID()).empty());
    manager.init();  // asks to sign in
    GameData::getInstance().bestScore = 4;  // a win while the answer is on its way
    const size_t from = log::recordedCount();
    frames(10);
    EXPECT_EQ(manager.isAuthored, !c.offline);
    const auto top = LeaderboardService::get().top(Const::LEADER_BOARD_ID());
    if (*c.expectedScore) {
      ASSERT_EQ(top.size(), 1u);
      EXPECT_EQ(std::to_string(top[0].score), c.expectedScore);
      EXPECT_TRUE(loggedSince(from, "submitting score..."));
    } else {
      EXPECT_TRUE(top.empty());
    }
    manager.ShowLeaderboard();
    EXPECT_TRUE(loggedSince(from, "showLeaderboard"));
    EXPECT_EQ(services::LeaderboardPanel::current() != nullptr, !c.offline);
    if (auto* panel = services::LeaderboardPanel::current()) panel->close();
    frames(1);
  }
}

TEST_F(Leaderboard, AchievementsAreReportedAndListedOnlyWhenSignedIn) {
  GameManager& manager = GameManager::getInstance();
  manager.ReportProgress("first_win", 100);
  manager.ShowAchievements();
  EXPECT_TRUE(LeaderboardService::get().achievements().empty());
  EXPECT_EQ(services::LeaderboardPanel::current(), nullptr);
  manager.init();
  frames(10);
  manager.ReportProgress("first_win", 100);
  manager.ReportProgress("ten_wins", 40);
  manager.ReportProgress("ten_wins", 30);  // progress does not go back
  const auto list = LeaderboardService::get().achievements();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].first, "ten_wins");
  EXPECT_EQ(list[1].second, 40);
  manager.ShowAchievements();
  EXPECT_NE(services::LeaderboardPanel::current(), nullptr);
}

}  // namespace
