// The push inbox (what is delivered, what is left alone, what the log gets)
// and the local leaderboard with the leaderboard steps of GameManager.
#include "ServicesFixture.h"

#include "platform/components/Label.h"
#include "state/Const.h"
#include "state/GameData.h"
#include "manager/GameManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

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
  // A file as one written a while ago: a broken one is then broken for good,
  // not one still being written.
  void putOld(const std::string& name, const std::string& text) {
    put(name, text);
    std::filesystem::last_write_time(dataDir / "inbox" / name,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::seconds(5));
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
  putOld("broken.json", "{not json");
  put("big.json", R"({"from": "big", "body": ")" + std::string(70 * 1024, 'x') + "\"}");
  std::filesystem::create_directories(dataDir / "inbox" / "folder.json");
  // A link out of the inbox is neither read nor removed through.
  const std::filesystem::path outside = folder_.path() / "outside.json";
  std::ofstream(outside) << R"({"from": "outside", "body": ""})";
  std::filesystem::create_symlink(outside, dataDir / "inbox" / "link.json");

  seconds(1);
  EXPECT_TRUE(loggedSince(from, "Received a message from: Slidora Team"));
  EXPECT_TRUE(loggedSince(from, "Received a message from: Evil\\x0AReceived a message from: forged"));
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

// What a still screen sleeps for: queued answers wake it when due; the
// inbox poll waits for a frame that runs anyway.
TEST_F(Push, QueuedAnswersWakeAStillScreenAndTheInboxPollDoesNot) {
  const double never = std::numeric_limits<double>::infinity();
  EXPECT_EQ(services::LocalServices::secondsUntilDue(), never);
  PushService::subscribe(nullptr, nullptr);
  EXPECT_EQ(services::LocalServices::secondsUntilDue(), 0);  // the token, at the next pump
  frames(1);
  EXPECT_EQ(services::LocalServices::secondsUntilDue(), never);  // only the poll is left
  services::LocalServices::post(0.5, [] {});
  EXPECT_NEAR(services::LocalServices::secondsUntilDue(), 0.5, 1e-9);
  seconds(0.25);
  EXPECT_NEAR(services::LocalServices::secondsUntilDue(), 0.25, 0.02);
  seconds(0.3);
  EXPECT_EQ(services::LocalServices::secondsUntilDue(), never);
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

// The inbox against what the outside can put there. Each case prepares the
// inbox (and a folder outside it), lets the poll run, and checks what was
// delivered, what the log says and what is left on the disk.
TEST_F(Push, TheInboxTakesOnlyCompleteMessagesOnceAndLeavesEverythingElseAlone) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> later;    // after the first second, before the second
    const char* delivered;          // the sender logged once ("" none)
    const char* logged;             // a log line that must appear exactly once ("" none)
    std::vector<const char*> left;  // names left in the inbox
  };
  const auto inbox = [this] { return dataDir / "inbox"; };
  const Case cases[] = {
      {"half-written file: left until it is complete, then delivered",
       [this] { put("half.json", R"({"from": "Half)"); },
       [this] { put("half.json", R"({"from": "Half done", "body": ""})"); },
       "Half done",
       "",
       {}},
      {"unremovable file: delivered once, reported once",
       [this] {
         PushService::setRemoverForTests([](int, const char*) { return false; });
         put("stuck.json", R"({"from": "Stuck", "body": ""})");
       },
       {},
       "Stuck",
       "\"stuck.json\" cannot be removed",
       {"stuck.json"}},
      {"inbox that is a link: neither read nor emptied through",
       [this, inbox] {
         const auto outside = folder_.path() / "elsewhere";
         std::filesystem::create_directories(outside);
         std::ofstream(outside / "a.json") << R"({"from": "Outside", "body": ""})";
         std::filesystem::remove_all(inbox());
         std::filesystem::create_directory_symlink(outside, inbox());
       },
       {},
       "",
       "is a link, not a plain folder",
       {"a.json"}},
      {"FIFO in a message's place: not waited on, left alone",
       [this, inbox] {
         // The type is checked only on what was opened, so a FIFO found at the
         // open (there at the listing, or renamed in after it) takes this path.
         std::filesystem::create_directories(inbox());
         ASSERT_EQ(mkfifo((inbox() / "pipe.json").c_str(), 0600), 0);
         put("after.json", R"({"from": "After the pipe", "body": ""})");
       },
       {},
       "After the pipe",
       "",
       {"pipe.json"}},
      {"name that is not UTF-8: escaped in the log",
       [this] { putOld("bad\xff\xfe.json", "{broken"); },
       {},
       "",
       "\"bad\\xFF\\xFE.json\" is not a message",
       {}},
      {"line breaks of every kind in a sender: escaped in the log",
       [this] {
         put("odd.json",
             "{\"from\": \"A\xc2\x85"
             "B\xe2\x80\xa8"
             "C\xe2\x80\xa9"
             "D\\r\", \"body\": \"\"}");
       },
       {},
       "A\\xC2\\x85B\\xE2\\x80\\xA8C\\xE2\\x80\\xA9D\\x0D",
       "",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetServices();
    std::filesystem::remove_all(dataDir / "inbox");
    std::filesystem::create_directories(dataDir / "inbox");
    GameObject& host = engine.createObject("notifications");
    host.addComponent<NotificationController>();
    const size_t from = log::recordedCount();
    c.prepare();
    const auto started = std::chrono::steady_clock::now();
    seconds(1);
    // A FIFO opened to read would wait for a writer for good.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    if (c.later) {
      EXPECT_EQ(countLoggedSince(from, "Received a message from:"), 0u);
      EXPECT_EQ(countLoggedSince(from, "is not a message"), 0u);
      std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the file settles
      c.later();
    }
    seconds(2);
    EXPECT_EQ(countLoggedSince(from, "Received a message from:"), *c.delivered ? 1u : 0u);
    if (*c.delivered) {
      EXPECT_TRUE(loggedSince(from, std::string("Received a message from: ") + c.delivered));
    }
    if (*c.logged) {
      EXPECT_EQ(countLoggedSince(from, c.logged), 1u);
    }
    // Outside files are reported by the inbox's own warning, never as the
    // game's error, and a half-written one not at all.
    EXPECT_EQ(countLoggedSince(from, "malformed JSON"), 0u);
    // Valid UTF-8 without a control character: nothing left to escape.
    const std::vector<std::string> lines = log::recorded();
    for (size_t i = lines.size() - std::min(lines.size(), log::recordedCount() - from); i < lines.size(); ++i)
      EXPECT_EQ(log::printable(lines[i]), lines[i]);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(inbox()))
      left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, std::vector<std::string>(c.left.begin(), c.left.end()));
    engine.destroyImmediate(host);
    PushService::setRemoverForTests({});
    std::filesystem::remove_all(dataDir / "inbox");
  }
}

// A crowded inbox is worked through a few files a frame: no frame takes more
// than the share, and every message arrives.
TEST_F(Push, TwentyThousandFilesAreDeliveredAFewAFrame) {
  constexpr int kFiles = 20000;
  for (int i = 0; i < kFiles; ++i) put("m" + std::to_string(i) + ".json", R"({"from": "Crowd", "body": ""})");
  GameObject& host = engine.createObject("notifications");
  int delivered = 0;
  const int subscription = PushService::subscribe({}, [&](const services::PushMessage&) { ++delivered; });
  int mostInAFrame = 0;
  std::chrono::steady_clock::duration slowest{};
  for (int frame = 0; frame < 4000 && delivered < kFiles; ++frame) {
    const int before = delivered;
    const auto started = std::chrono::steady_clock::now();
    engine.runFrame();
    slowest = std::max(slowest, std::chrono::steady_clock::now() - started);
    mostInAFrame = std::max(mostInAFrame, delivered - before);
  }
  PushService::unsubscribe(subscription);
  engine.destroyImmediate(host);
  EXPECT_EQ(delivered, kFiles);
  EXPECT_LE(mostInAFrame, PushService::kFilesPerFrame);
  EXPECT_TRUE(std::filesystem::is_empty(dataDir / "inbox"));
  RecordProperty("slowest_frame_ms", std::to_string(std::chrono::duration<double, std::milli>(slowest).count()));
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
  top = service.top("board.solved");
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[1].name, "Ada");
  EXPECT_EQ(top[1].score, 7);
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
    manager.init();                         // asks to sign in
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
