// The three rating dialogs share their steps but each keeps its own Submit
// table: the main menu, the game screen and the stand-alone RateApp, each
// with no star, four stars and five stars chosen.
#include "../state/StateFixture.h"

#include "menus/PanelMain.h"
#include "menus/SmallPanels.h"
#include "platform/Engine.h"
#include "scene/MainScript.h"
#include "state/StoredKeys.h"

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

class RatingDialogs : public state_test::StateFixture {
 protected:
  // A dialog object, five star marks at 1 to 5 (0 one more mark, as the
  // main menu has) and the notices, all shown, on one holder.
  struct Dialog {
    Ref<GameObject> rateapp, tost, thanks, feedBack;
    std::vector<Ref<GameObject>> starts;
  };
  Dialog makeDialog(GameObject& holder) {
    Dialog d;
    const auto make = [&](const std::string& name) { return engine.createObject(name, &holder).ref(); };
    d.rateapp = make("rateapp");
    d.tost = make("tost");
    d.thanks = make("thanks");
    d.feedBack = make("feedBack");
    d.tost->setActive(false);
    d.thanks->setActive(false);
    for (int k = 0; k <= 5; ++k) d.starts.push_back(make("star" + std::to_string(k)));
    return d;
  }
  static std::vector<bool> starsShown(const Dialog& d) {
    std::vector<bool> shown;
    for (size_t k = 1; k <= 5; ++k) shown.push_back(d.starts[k]->activeSelf());
    return shown;
  }
  static std::string storedRate() { return prefs().getText(StoredKeys::rate); }
  static bool storePageOpened() {
    for (const std::string& line : log::recorded())
      if (line.rfind("would open ", 0) == 0 || line.rfind("refused to open", 0) == 0) return true;
    return false;
  }

  Engine engine;
};

struct Expected {
  int stars;
  const char* rate;   // the stored answer after Submit
  bool dialogShown;   // rateapp after Submit
  bool storePage;     // the store page was opened
  bool starsCleared;  // marks 1 to 5 hidden and the count back to 0
};

TEST_F(RatingDialogs, TheGameScreenKeepsItsSubmitTable) {
  const Expected table[] = {
      {0, "true", true, false, false},   // the notice; the dialog stays for a choice
      {4, "true", false, false, false},  // thanks, then the game quits
      {5, "false", false, true, true},   // to the store page
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.stars);
    prefs().setText(StoredKeys::rate, "unset");
    log::clearRecorded();
    GameObject& holder = engine.createObject("GameRoot");
    const Dialog d = makeDialog(holder);
    auto& screen = holder.addComponent<MainScript>();
    screen.rateapp = d.rateapp;
    screen.starts = d.starts;
    screen.tost = d.tost;
    screen.thanks = d.thanks;
    screen.RateGame(e.stars);
    EXPECT_EQ(starsShown(d), (std::vector<bool>{e.stars >= 1, e.stars >= 2, e.stars >= 3, e.stars >= 4, e.stars >= 5}));
    screen.Submit();
    EXPECT_EQ(storedRate(), e.rate);
    EXPECT_EQ(d.rateapp->activeSelf(), e.dialogShown);
    EXPECT_EQ(storePageOpened(), e.storePage);
    EXPECT_EQ(screen.ratedStar == 0 && starsShown(d) == std::vector<bool>(5, false), e.starsCleared || e.stars == 0);
    EXPECT_EQ(d.tost->activeSelf(), e.stars == 0);
    EXPECT_EQ(d.thanks->activeSelf(), e.stars > 0 && e.stars < 5);
    engine.destroyImmediate(holder);
  }
}

TEST_F(RatingDialogs, TheMainMenuKeepsItsSubmitTable) {
  const Expected table[] = {
      {0, "true", true, false, false},
      {4, "true", false, false, false},
      {5, "false", false, true, true},  // and the game quits
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.stars);
    prefs().setText(StoredKeys::rate, "unset");
    log::clearRecorded();
    GameObject& holder = engine.createObject("menu");
    const Dialog d = makeDialog(holder);
    auto& menu = holder.addComponent<PanelMain>();
    menu.rateapp = d.rateapp;
    menu.starts = d.starts;
    menu.tost = d.tost;
    menu.thanks = d.thanks;
    menu.feedBack_Page = d.feedBack;
    menu.RateGame(e.stars);
    menu.Submit();
    EXPECT_EQ(storedRate(), e.rate);
    EXPECT_EQ(d.rateapp->activeSelf(), e.dialogShown);
    EXPECT_EQ(storePageOpened(), e.storePage);
    if (e.starsCleared) {
      EXPECT_EQ(menu.ratedStar, 0);
      EXPECT_FALSE(d.starts[0]->activeSelf());  // the main menu's sixth mark goes too
      EXPECT_EQ(starsShown(d), std::vector<bool>(5, false));
    } else {
      EXPECT_EQ(menu.ratedStar, e.stars);
    }
    engine.destroyImmediate(holder);
  }
}

TEST_F(RatingDialogs, RateAppOnlyLogsBelowFiveAndAlwaysResetsItsStars) {
  const Expected table[] = {
      {0, "unset", true, false, true},
      {4, "unset", true, false, true},
      {5, "false", true, true, true},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.stars);
    prefs().setText(StoredKeys::rate, "unset");
    log::clearRecorded();
    GameObject& holder = engine.createObject("rate");
    const Dialog d = makeDialog(holder);
    auto& widget = holder.addComponent<RateApp>();
    widget.starts = d.starts;
    widget.RateGame(e.stars);
    widget.Submit();
    EXPECT_EQ(storedRate(), e.rate);
    EXPECT_EQ(storePageOpened(), e.storePage);
    EXPECT_EQ(log::recordedContains("Move rate page"), e.stars < 5);
    EXPECT_EQ(widget.ratedStar, 0);
    EXPECT_EQ(starsShown(d), std::vector<bool>(5, false));
    engine.destroyImmediate(holder);
  }
}

}  // namespace
