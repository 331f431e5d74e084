/*
 * Opens the hint panel through its buttons and checks the hint stock, the board and the input lock
 * that follow. The hint button slides the panel in and an answer slides it out, so the tests run
 * kSlideFrames before they look at the outcome; where the slide does not matter they call
 * showTip() directly. The stock and the lock sit in the GameData singleton, so they carry over
 * from one round of a loop to the next unless they are set again.
 */
#include "PanelsFixture.h"

#include "platform/store/PreferenceStore.h"
#include "state/StoredKeys.h"

using namespace platform;
using panels_test::PanelsFixture;

namespace {

class TipPanelTest : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    loadGame();
  }
  void setTips(int32_t tips) { GameData::getInstance().tipRemain = tips; }
  int32_t tips() const { return GameData::getInstance().tipRemain; }
  GameObject* frame() { return child("panelTip", "bg"); }
  // The shop starts inactive, so the path goes through findChild, which reaches inactive objects
  // too.
  GameObject* shop() { return engine.find("GameRoot")->findChild("all_game/panelBuyCoinC"); }
  bool tipButtonInteractable() { return engine.find("GameRoot/all_game/btnTip")->getComponent<Button>()->interactable; }
  void openPanel() {
    pressGameButton("btnTip");
    frames(kSlideFrames);
    ASSERT_TRUE(tip->isShowed);
  }
  std::string stockLabel() { return labelText(child("panelTip", "bg/lb_notip")); }
  static int32_t cell(int32_t x, int32_t y) { return SlidoraData::getInstance().cell(x, y); }
  // A cell holding 1 is covered by a block, and the exit marker covers none: the two-blocker level
  // gives 2 + 2 + 2 = 6.
  static int occupiedCells() {
    const SlidoraData& grid = SlidoraData::getInstance();
    int count = 0;
    for (int32_t x = 0; x < grid.width(); ++x)
      for (int32_t y = 0; y < grid.height(); ++y) count += grid.cell(x, y) == 1;
    return count;
  }
  // Lays out another level under test.
  void rebuild(const std::string& record) {
    GameData::getInstance().testData = Json::parse(record, "test record");
    engine.find("slidora")->getComponent<slidora>()->clear(true);
    controller->refreshView();  // as a retry does: the hint button works again
    frames(2);
  }
};

TEST_F(TipPanelTest, AFreshInstallHasThreeHints) {
  EXPECT_EQ(tips(), 3);
  EXPECT_EQ(labelText(engine.find("btnTip")), "3");
}

// The frame waits at x = 720, one screen width to the right, and slides to 0. The lock is taken on
// the press itself, before the first frame of the slide, and given back once the frame has slid
// out.
TEST_F(TipPanelTest, TheSlideInLocksInputAndTheSlideOutReleasesIt) {
  EXPECT_EQ(labelText(child("panelTip", "bg/tipTitle")), "Use a hint?\nIt removes one block.");
  EXPECT_EQ(labelText(child("panelTip", "bg/btnYes")), "Yes");
  EXPECT_EQ(labelText(child("panelTip", "bg/btnNo")), "No");
  EXPECT_FLOAT_EQ(frame()->position().x, 720);
  pressGameButton("btnTip");
  EXPECT_TRUE(GameData::getInstance().isLock);
  press("panelTip", "bg/btnYes");  // still sliding in: ignored
  frames(kSlideFrames);
  EXPECT_EQ(tips(), 3);
  EXPECT_FLOAT_EQ(frame()->position().x, 0);
  EXPECT_TRUE(tip->isShowed);
  EXPECT_EQ(tip->btnYes.get(), child("panelTip", "bg/btnYes")->getComponent<Button>());
  EXPECT_EQ(tip->btnNo.get(), child("panelTip", "bg/btnNo")->getComponent<Button>());
  // Turned off by hand, so the check after No shows that closing the panel turns it on again.
  engine.find("GameRoot/all_game/btnRetry")->getComponent<Button>()->interactable = false;
  press("panelTip", "bg/btnNo");
  frames(kSlideFrames);
  EXPECT_FLOAT_EQ(frame()->position().x, 720);
  EXPECT_FALSE(GameData::getInstance().isLock);
  EXPECT_TRUE(engine.find("GameRoot/all_game/btnRetry")->getComponent<Button>()->interactable);
  EXPECT_EQ(blocksOnBoard(), 4u);  // red, two blockers, exit marker
  EXPECT_EQ(tips(), 3);
}

// canShow staying true means that no slide began, and the lock stays because this press did not
// take it.
TEST_F(TipPanelTest, WhileLockedTheHintButtonOnlyClicks) {
  GameData::getInstance().isLock = true;
  const size_t clicks = played("click");
  pressGameButton("btnTip");
  frames(kSlideFrames);
  EXPECT_EQ(played("click"), clicks + 1);
  EXPECT_FLOAT_EQ(frame()->position().x, 720);
  EXPECT_FALSE(tip->isShowed);
  EXPECT_TRUE(tip->canShow);
  EXPECT_TRUE(GameData::getInstance().isLock);
}

// One hint takes the board from four objects to three. The panel's own label lags behind the
// stock, as it is rewritten at intervals. The shop stays closed because there was still a hint to
// spend when Yes was pressed.
TEST_F(TipPanelTest, TheLastHintRemovesABlockAndTheLabelTurnsToTheBuyPrompt) {
  setTips(1);
  openPanel();
  EXPECT_EQ(stockLabel(), "Hints left:\n1");
  press("panelTip", "bg/btnYes");
  frames(kSlideFrames);
  EXPECT_EQ(tips(), 0);
  EXPECT_EQ(store().getInt(StoredKeys::tipRemain), 0);
  EXPECT_EQ(labelText(engine.find("btnTip")), "0");
  EXPECT_EQ(blocksOnBoard(), 3u);
  frames(21);  // the label's next refresh
  EXPECT_EQ(stockLabel(), "No hints left.\nGet some more!");
  EXPECT_FALSE(GameData::getInstance().isLock);
  EXPECT_FALSE(shop()->activeSelf());
}

TEST_F(TipPanelTest, WithoutHintsYesAndBuyOpenTheShopOnceTheFrameHasSlidOut) {
  struct Case {
    int32_t tips;
    const char* button;
  };
  for (const Case c : {Case{0, "bg/btnYes"}, Case{3, "bg/btnBuy"}}) {
    setTips(c.tips);
    shop()->setActive(false);
    // The round before leaves the lock held for the shop, and under a lock the hint button would
    // open nothing.
    GameData::getInstance().isLock = false;
    openPanel();
    const size_t from = log::recordedCount();
    press("panelTip", c.button);
    EXPECT_FALSE(shop()->activeSelf()) << c.button;
    frames(kSlideFrames);
    EXPECT_TRUE(shop()->activeSelf()) << c.button;
    EXPECT_TRUE(GameData::getInstance().isLock) << c.button;  // the shop releases it
    EXPECT_FALSE(tip->isOpenStore) << c.button;
    EXPECT_TRUE(loggedSince(from, "open store")) << c.button;
    EXPECT_EQ(tips(), c.tips) << c.button;
    EXPECT_EQ(blocksOnBoard(), 4u) << c.button;
  }
}

// Each Yes takes the first blocker still in the container: (3, 0), then (5, 1), with the stock
// going 3, 2, 1. The red block is passed over, so once it is alone the hint button goes off.
TEST_F(TipPanelTest, HintsRemoveTheBlockersInOrderThenDisableTheHintButton) {
  openPanel();
  EXPECT_EQ(stockLabel(), "Hints left:\n3");
  press("panelTip", "bg/btnYes");
  frames(kSlideFrames);
  EXPECT_EQ(blockAt(3, 0), nullptr);  // the first blocker in the container
  EXPECT_NE(blockAt(5, 1), nullptr);
  EXPECT_EQ(cell(3, 0), 0);
  EXPECT_EQ(cell(4, 0), 0);
  EXPECT_EQ(cell(5, 1), 1);
  EXPECT_TRUE(tipButtonInteractable());

  openPanel();
  EXPECT_EQ(stockLabel(), "Hints left:\n2");  // not the count of the first opening
  press("panelTip", "bg/btnYes");
  frames(kSlideFrames);
  EXPECT_EQ(blockAt(5, 1), nullptr);
  EXPECT_NE(blockAt(0, 3), nullptr);  // the red block stays
  EXPECT_EQ(occupiedCells(), 2);
  EXPECT_EQ(tips(), 1);
  EXPECT_FALSE(tipButtonInteractable());
  pressGameButton("btnTip");
  frames(kSlideFrames);
  EXPECT_FALSE(tip->isShowed);

  // With nothing left to remove a hint is still spent.
  tip->showTip();
  frames(1);
  EXPECT_EQ(tips(), 0);
  EXPECT_EQ(blocksOnBoard(), 2u);
  EXPECT_EQ(occupiedCells(), 2);
}

// Both presses count, so the stock goes from 3 to 1. With no frame between them, the second must
// pick the other blocker and not the one just removed, or the board would keep three objects and
// four taken cells.
TEST_F(TipPanelTest, YesTwiceDuringTheSlideOutSpendsTwoHints) {
  struct Case {
    int framesBetween;
  };
  for (const Case c : {Case{5}, Case{0}}) {
    // The round before left only the red block and a hint button that is off.
    rebuild(panels_test::kTwoBlockers);
    setTips(3);
    const size_t clicks = played("click");
    openPanel();
    press("panelTip", "bg/btnYes");
    frames(c.framesBetween);
    press("panelTip", "bg/btnYes");
    frames(kSlideFrames);
    EXPECT_EQ(played("click"), clicks + 3) << c.framesBetween;  // the hint button and two Yes
    EXPECT_EQ(tips(), 1) << c.framesBetween;
    EXPECT_EQ(blocksOnBoard(), 2u) << c.framesBetween;
    EXPECT_EQ(occupiedCells(), 2) << c.framesBetween;
    EXPECT_FALSE(tip->isShowed) << c.framesBetween;
    EXPECT_FALSE(GameData::getInstance().isLock) << c.framesBetween;
  }
}

// A block covers w cells along x and h along y from its corner: w 1, h 3 at (2, 1) takes (2, 1),
// (2, 2) and (2, 3).
TEST_F(TipPanelTest, ARemovedBlockFreesTheCellsOfItsType) {
  struct Case {
    const char* block;
    std::vector<std::pair<int32_t, int32_t>> cells;
  };
  const Case cases[] = {
      {R"({"x":2,"y":1,"w":1,"h":3})", {{2, 1}, {2, 2}, {2, 3}}},
      {R"({"x":1,"y":0,"w":3,"h":1})", {{1, 0}, {2, 0}, {3, 0}}},
      {R"({"x":4,"y":2,"w":1,"h":2})", {{4, 2}, {4, 3}}},
      {R"({"x":3,"y":4,"w":2,"h":1})", {{3, 4}, {4, 4}}},
  };
  for (const Case& c : cases) {
    rebuild(std::string(R"({"b":[{"x":0,"y":5,"w":2,"h":1},)") + c.block + R"(],"e":{"x":6,"y":5},"w":6,"h":6})");
    ASSERT_EQ(occupiedCells(), 2 + int(c.cells.size())) << c.block;
    // The cells are read before a frame has run, because the grid is freed at once; the objects
    // are counted only after the next frame.
    tip->showTip();
    for (const auto& [x, y] : c.cells) EXPECT_EQ(cell(x, y), 0) << c.block << " at " << x << "," << y;
    EXPECT_EQ(cell(0, 5), 1) << c.block;
    EXPECT_EQ(occupiedCells(), 2) << c.block;
    frames(1);
    EXPECT_EQ(blocksOnBoard(), 2u) << c.block;
  }
}

// Rows 0 to 2 add 20, 50 and 100 hints with no video. Row 3 adds 2, and only when the video
// finishes; a skipped, failed or absent video adds nothing. An unknown row logs its name and
// changes nothing.
TEST_F(TipPanelTest, ShopRowsAndRewardedVideosGrantHints) {
  struct Case {
    int row;
    std::optional<ShowResult> video;  // how the rewarded video ends; nothing: not ready
    int32_t gained;
    const char* line;
  };
  const Case cases[] = {
      {0, std::nullopt, 20, nullptr},
      {1, std::nullopt, 50, nullptr},
      {2, std::nullopt, 100, nullptr},
      {3, ShowResult::Finished, 2, "The ad was successfully shown."},
      {3, ShowResult::Skipped, 0, "The ad was skipped before reaching the end."},
      {3, ShowResult::Failed, 0, "The ad failed to be shown."},
      {3, std::nullopt, 0, nullptr},
      {7, std::nullopt, 0, "unknown pack \"pack7\""},
  };
  for (const Case& c : cases) {
    setTips(3);
    rewardedResult = c.video;
    const size_t from = log::recordedCount();
    GameManager::getInstance().buy(c.row);
    EXPECT_EQ(tips(), 3 + c.gained) << c.row;
    // Store and label must match the stock even when nothing is gained: after the finished video's
    // 5, the skipped one has to show 3 again.
    EXPECT_EQ(store().getInt(StoredKeys::tipRemain), 3 + c.gained) << c.row;
    EXPECT_EQ(labelText(engine.find("btnTip")), std::to_string(3 + c.gained)) << c.row;
    if (c.line) {
      EXPECT_TRUE(loggedSince(from, c.line)) << c.row << " " << c.line;
    }
  }
}

// The counter goes to 30 only from 0 and with adverts on; a running count of 12 is left alone
// rather than restarted.
TEST_F(TipPanelTest, TheAdvertCoolDownArmsOnlyWhileAdvertsAreOnAndIdle) {
  struct Case {
    bool ads;
    int tick;
    int after;
  };
  for (const Case c : {Case{false, 0, 0}, Case{true, 0, 30}, Case{true, 12, 12}}) {
    GameData::isAds = c.ads;
    musicScript::nTick = c.tick;
    GameManager::getInstance().showInterestitial();
    EXPECT_EQ(musicScript::nTick, c.after) << c.ads << " " << c.tick;
  }
  GameData::isAds = false;
  musicScript::nTick = 0;
}

}  // namespace
