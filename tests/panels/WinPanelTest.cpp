/*
 * Takes the win panel from a win to Next, Retry or OK and checks the level, board, lock, adverts
 * and counters that result. A win scales the panel in over 1 s and a choice scales it out over 0.4
 * s, after which Next and Retry lay out a board, so the tests run kShowFrames and kHideFrames
 * between the steps. A press before the panel has fully shown still counts as a continue but moves
 * nothing on. The counters live in statics and in the store, and the tests preset them instead of
 * playing up to them.
 */
#include "PanelsFixture.h"

#include "platform/store/PreferenceStore.h"
#include "state/StoredKeys.h"

using namespace platform;
using panels_test::PanelsFixture;

namespace {

class WinPanelTest : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    loadGame();
  }
  // The object is already active while the panel scales in, but canShow is false until the tween
  // ends, so all three together mean a panel at rest.
  bool panelShown() const { return win->gameObject().activeSelf() && win->isShowed && win->canShow; }
  GameObject* bg() { return child("panelWin", "bg"); }
};

// Levels count from 0, 50 to a difficulty, so 49 is the last one.
TEST_F(WinPanelTest, NextShowsBeforeTheLastLevelAndOkOnIt) {
  struct Case {
    int level;
    bool next;
  };
  for (const Case c : {Case{0, true}, Case{48, true}, Case{49, false}}) {
    GameData::getInstance().cLevel = c.level;
    winPanelObject()->setActive(true);
    EXPECT_EQ(child("panelWin", "bg/btnConti")->activeSelf(), c.next) << c.level;
    EXPECT_EQ(child("panelWin", "bg/btnBack")->activeSelf(), !c.next) << c.level;
    EXPECT_TRUE(child("panelWin", "bg/btnRetry")->activeSelf()) << c.level;
    // The buttons are chosen when the panel is activated, so it has to go off before the next
    // level is tried.
    winPanelObject()->setActive(false);
  }
  winPanelObject()->setActive(true);
  EXPECT_EQ(labelText(child("panelWin", "bg/txtComplete")), "Level complete!");
  EXPECT_EQ(labelText(child("panelWin", "bg/btnConti")), "Next");
  EXPECT_EQ(labelText(child("panelWin", "bg/btnBack")), "OK");
  EXPECT_EQ(labelText(child("panelWin", "bg/btnRetry")), "Retry");
}

// Star k is full while k <= stars: with 2 stars, the first two are full, the third is empty and
// the text is "Great job!".
TEST_F(WinPanelTest, ShowsTheStarsOfTheWin) {
  const char* praise[] = {"Solved!", "Well done!", "Great job!", "Perfect!"};
  for (int stars = 0; stars <= 3; ++stars) {
    winPanelObject()->setActive(true);
    win->showHidePanel(stars);
    for (int k = 1; k <= 3; ++k) {
      const std::string sprite = child("panelWin", "bg/star" + std::to_string(k))->getComponent<Image>()->sprite;
      EXPECT_EQ(sprite, k <= stars ? "ui/star_full" : "ui/star_empty") << stars << " stars, star " << k;
    }
    EXPECT_EQ(labelText(child("panelWin", "bg/lbStars")), praise[stars]);
    frames(kShowFrames);
    win->showHidePanel();
    frames(kHideFrames);
  }
}

TEST_F(WinPanelTest, ShowScalesTheFrameInAndOutOnRealTime) {
  engine.setTimeScale(0);  // a stopped game clock does not hold the panel
  winPanelObject()->setActive(true);
  win->showHidePanel(3);
  // The scale drops to 0 at once, before a frame has run, so the panel is not seen at full size
  // first.
  EXPECT_FLOAT_EQ(bg()->localScale().x, 0);
  EXPECT_FALSE(win->canShow);
  frames(kShowFrames);
  EXPECT_FLOAT_EQ(bg()->localScale().x, 1);
  EXPECT_TRUE(win->isShowed);
  EXPECT_TRUE(win->canShow);
  win->showHidePanel();
  frames(kHideFrames);
  EXPECT_FLOAT_EQ(bg()->localScale().x, 0);
  EXPECT_FALSE(win->isShowed);
  EXPECT_FALSE(winPanelObject()->activeSelf());
  engine.setTimeScale(1);
}

// Level 48 goes to 49, and 49 wraps to 0. The label counts from 1, so it reads 50 and then 1.
TEST_F(WinPanelTest, NextAdvancesWithinTheDifficultyAndLaysOutTheBoard) {
  struct Case {
    int level;
    int after;
  };
  for (const Case c : {Case{48, 49}, Case{49, 0}, Case{0, 1}}) {
    GameData& game = GameData::getInstance();
    game.cLevel = c.level;
    winAndShow();
    ASSERT_TRUE(panelShown()) << c.level;
    GameObject* oldBoard = engine.find("gridContainer");
    const size_t clicks = played("click");
    win->OnContinueEventHandler();  // OK stands where Next is on the last level
    EXPECT_EQ(game.cLevel, c.after) << c.level;
    EXPECT_EQ(played("click"), clicks + 1) << c.level;
    frames(kHideFrames);
    EXPECT_FALSE(winPanelObject()->activeSelf()) << c.level;
    EXPECT_FALSE(game.isLock) << c.level;
    GameObject* newBoard = engine.find("gridContainer");
    ASSERT_NE(newBoard, nullptr) << c.level;
    EXPECT_NE(newBoard, oldBoard) << c.level;
    EXPECT_EQ(labelText(engine.find("lb_level")), std::to_string(c.after + 1)) << c.level;
  }
}

struct AdvertCase {
  int difficulty;
  int storedLives;  // continues made before this run
  int nexts;
  int chains;        // interstitial chains run
  const char* term;  // search term of the analytics events
  int events;
};

// Does not load the screen in SetUp, because the stored count must be written before the panel
// starts and reads it.
class WinPanelAdverts : public PanelsFixture, public ::testing::WithParamInterface<AdvertCase> {};

// On difficulty 0 the chain runs on every second continue, on the higher ones in the table on
// each. The stored total decides, not the number of presses in this run. An analytics event goes
// with each chain.
TEST_P(WinPanelAdverts, FollowTheDifficultyAndTheContinueCount) {
  const AdvertCase& c = GetParam();
  store().setInt(StoredKeys::lives, c.storedLives);
  WinPanel::lives = -100;  // replaced by the stored count when the panel starts
  loadGame();
  GameData::difficulty = c.difficulty;
  const size_t from = log::recordedCount();
  for (int i = 0; i < c.nexts; ++i) {
    winAndShow();
    press("panelWin", "bg/btnConti");
    frames(kHideFrames);
  }
  EXPECT_EQ(chainRuns, c.chains);
  EXPECT_EQ(countLoggedSince(from, fa::searchEventLine(c.term)), size_t(c.events));
  EXPECT_EQ(countLoggedSince(from, "analytics event"), size_t(c.events));  // no event with the other term
  EXPECT_EQ(countLoggedSince(from, "rsk"), size_t(c.difficulty == 0 ? 0 : c.nexts));
  EXPECT_EQ(WinPanel::lives, c.storedLives + c.nexts);
  EXPECT_EQ(store().getInt(StoredKeys::lives), c.storedLives + c.nexts);
}

// Stored 0 and four continues on difficulty 0 give the totals 1 to 4, with a chain at 2 and 4.
// Stored 3 and three continues on difficulty 4 give 4 to 6, with a chain at each.
INSTANTIATE_TEST_SUITE_P(Cases, WinPanelAdverts,
                         ::testing::Values(AdvertCase{0, 0, 1, 0, "Medium", 0},  // a fresh install's first continue
                                           AdvertCase{0, 0, 2, 1, "Medium", 1},  // and its second
                                           AdvertCase{0, 1, 1, 1, "Medium", 1},  // the count is read back
                                           AdvertCase{0, 0, 4, 2, "Medium", 2}, AdvertCase{1, 0, 1, 1, "Easy", 1},
                                           AdvertCase{2, 0, 2, 2, "Easy", 2}, AdvertCase{4, 3, 3, 3, "Easy", 3}));

// A difficulty without a table has no next level, so level 3 is treated as the last: OK shows, and
// continuing goes to 0 instead of 4.
TEST_F(WinPanelTest, AnUnknownDifficultyGetsNeitherAdvertsNorALevelPastTheTable) {
  GameData::difficulty = 7;
  GameData::getInstance().cLevel = 3;
  const size_t from = log::recordedCount();
  winAndShow();
  EXPECT_TRUE(child("panelWin", "bg/btnBack")->activeSelf());
  EXPECT_FALSE(child("panelWin", "bg/btnConti")->activeSelf());
  win->OnContinueEventHandler();
  EXPECT_EQ(GameData::getInstance().cLevel, 0);
  EXPECT_EQ(chainRuns, 0);
  EXPECT_FALSE(loggedSince(from, "analytics event"));
  EXPECT_TRUE(loggedSince(from, "difficulty 7 does not exist"));
}

TEST_F(WinPanelTest, AReadyVideoOfTheChainReportsToThePanel) {
  Adverts::setTestVideoReady([](const std::string& placement) -> std::optional<ShowResult> {
    if (placement == "video") return ShowResult::Skipped;
    return std::nullopt;
  });
  // On difficulty 3 the first continue already runs the chain.
  GameData::difficulty = 3;
  const size_t from = log::recordedCount();
  winAndShow();
  press("panelWin", "bg/btnConti");
  EXPECT_TRUE(loggedSince(from, "The ad was skipped before reaching the end."));
}

// The press during the scale-in raises the count to 1 and leaves level 5. The two after it raise
// the count to 3, yet the level goes to 6 and not 7, because the second of them falls into the
// scale-out.
TEST_F(WinPanelTest, NextActsOnlyOnAFullyShownPanel) {
  GameData& game = GameData::getInstance();
  game.cLevel = 5;
  game.isLock = true;
  controller->gameWin();
  frames(10);  // the show tween runs
  press("panelWin", "bg/btnConti");
  EXPECT_EQ(WinPanel::lives, 1);
  EXPECT_EQ(store().getInt(StoredKeys::lives), 1);
  EXPECT_EQ(game.cLevel, 5);
  EXPECT_EQ(chainRuns, 0);
  frames(kShowFrames);
  EXPECT_TRUE(panelShown());  // the press did not hide it

  // A second tap while the panel hides counts but moves on only once.
  press("panelWin", "bg/btnConti");
  frames(5);
  press("panelWin", "bg/btnConti");
  EXPECT_EQ(WinPanel::lives, 3);
  EXPECT_EQ(game.cLevel, 6);
  frames(kHideFrames);
  EXPECT_EQ(game.cLevel, 6);
  EXPECT_FALSE(winPanelObject()->activeSelf());
}

// Counting from 0, these are levels 0 and 2, and their number is what gets stored; level 3 leaves
// the 5 as it was.
TEST_F(WinPanelTest, ContinueOnTheFirstAndThirdLevelsMarksTheRatingStage) {
  struct Case {
    int level;
    int stored;  // "mLevelNum" before
    int after;
  };
  for (const Case c : {Case{0, 5, 0}, Case{2, 5, 2}, Case{3, 5, 5}}) {
    store().setInt(StoredKeys::mLevelNum, c.stored);
    GameData::getInstance().cLevel = c.level;
    win->OnContinueEventHandler();  // counted even while the panel is hidden
    EXPECT_EQ(store().getInt(StoredKeys::mLevelNum), c.after) << c.level;
  }
}

// A block moved off its starting cell shows whether the board was laid out again.
TEST_F(WinPanelTest, OkLeavesTheSolvedBoardAndRetryLaysOutTheSameLevel) {
  struct Case {
    const char* button;
    bool rebuilt;
  };
  // Retry has to come first: its rebuild puts the blocker back at (3, 0), where the next round
  // picks it up, whereas OK leaves it at (0, 0).
  for (const Case c : {Case{"bg/btnRetry", true}, Case{"bg/btnBack", false}}) {
    GameData& game = GameData::getInstance();
    // Reset so that a true after OK can come from this round alone.
    game.isOver = false;
    game.cLevel = 49;  // the last level, where OK shows
    GameObject* blocker = blockAt(3, 0);
    ASSERT_NE(blocker, nullptr) << c.button;
    // Cells are 100 units wide, so -300 moves the block three columns, from 3 to 0.
    drag(*blocker, -300, 0);
    frames(15);
    ASSERT_EQ(blockAt(0, 0), blocker) << c.button;
    winAndShow();
    GameObject* before = engine.find("gridContainer");
    press("panelWin", c.button);
    frames(kHideFrames);
    EXPECT_EQ(game.cLevel, 49) << c.button;
    EXPECT_FALSE(game.isLock) << c.button;
    EXPECT_EQ(game.isOver, !c.rebuilt) << c.button;
    EXPECT_EQ(engine.find("gridContainer") != before, c.rebuilt) << c.button;
    EXPECT_EQ(blockAt(3, 0) != nullptr, c.rebuilt) << c.button;
    EXPECT_EQ(blockAt(0, 0) != nullptr, !c.rebuilt) << c.button;
    EXPECT_EQ(labelText(engine.find("lb_level")), "50") << c.button;
  }
}

}  // namespace
