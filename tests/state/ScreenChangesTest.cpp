// The owner of screen changes on a table of walks: slides and fades begin and
// end, a second change is refused while one runs, a change is refused from a
// screen that is not shown, a fade ends when its screen or its driver goes,
// a change whose panels are unloaded ends for good (a screen entering again
// does not bring it back), and after each end exactly one screen is on.
#include "StateFixture.h"

#include "platform/Engine.h"
#include "state/ScreenChanges.h"

#include <array>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr Screen None = Screen::None, Menu = Screen::MainMenu, Levels = Screen::LevelSelection, Game = Screen::Game,
                 Editor = Screen::Editor;

enum class Op {
  BeginSlide,  // from a → b; `ok` is the answer expected
  EndSlide,
  BeginFade,   // from a → b, driven by the driver object
  Unload,      // a's panel destroyed, as its scene unloads
  Enter,       // a new panel for a enters, aside
  EnterShown,  // a new panel for a enters, in view
  KillDriver,  // the fade's driver object destroyed
  Lock,        // the input lock taken (a panel, a slide within a screen)
  Unlock,
};

struct Step {
  Op op;
  Screen a = None, b = None;
  bool ok = true;         // BeginSlide/BeginFade: started
  Screen shown = None;    // after the step
  bool changing = false;  // after the step
  bool accepts = true;    // acceptsPresses() after the step
};

struct Walk {
  const char* name;
  std::vector<Step> steps;
};

// Every walk starts with the main menu shown and level selection and the
// game screen entered aside, as after the loading screen.
const Walk kWalks[] = {
    {"a slide begins, runs and ends on its screen",
     {{Op::BeginSlide, Menu, Levels, true, Menu, true, false},
      {Op::EndSlide, None, None, true, Levels, false, true},
      {Op::BeginSlide, Levels, Game, true, Levels, true, false},
      {Op::EndSlide, None, None, true, Game, false, true}}},
    {"a second change is refused while a slide runs",
     {{Op::BeginSlide, Menu, Levels, true, Menu, true, false},
      {Op::BeginSlide, Menu, Game, false, Menu, true, false},
      {Op::BeginFade, Menu, Game, false, Menu, true, false},
      {Op::EndSlide, None, None, true, Levels, false, true}}},
    {"a change from a screen that is not shown is refused",
     {{Op::BeginSlide, Levels, Menu, false, Menu, false, true},
      {Op::BeginSlide, Game, Levels, false, Menu, false, true},
      {Op::BeginFade, Game, Menu, false, Menu, false, true},
      {Op::BeginFade, Levels, Menu, false, Menu, false, true}}},
    {"a slide to a screen with no panel is refused",
     {{Op::BeginSlide, Menu, Editor, false, Menu, false, true},
      {Op::Unload, Levels, None, true, Menu, false, true},
      {Op::BeginSlide, Menu, Levels, false, Menu, false, true}}},
    {"an end without a slide changes nothing",
     {{Op::EndSlide, None, None, true, Menu, false, true},
      {Op::BeginFade, Menu, Levels, true, Menu, true, false},
      {Op::EndSlide, None, None, true, Menu, true, false}}},
    {"a slide whose arriving panel is unloaded has ended, also when that screen enters again",
     {{Op::BeginSlide, Menu, Levels, true, Menu, true, false},
      {Op::Unload, Levels, None, true, Menu, false, true},
      {Op::Enter, Levels, None, true, Menu, false, true},
      {Op::EndSlide, None, None, true, Menu, false, true},
      {Op::BeginSlide, Menu, Levels, true, Menu, true, false},
      {Op::EndSlide, None, None, true, Levels, false, true}}},
    {"a slide to the main menu ends for good when the main menu's scene loads anew",
     {{Op::BeginSlide, Menu, Levels, true, Menu, true, false},
      {Op::EndSlide, None, None, true, Levels, false, true},
      {Op::BeginSlide, Levels, Menu, true, Levels, true, false},
      {Op::Unload, Menu, None, true, Levels, false, true},
      {Op::Unload, Levels, None, true, None, false, true},
      {Op::Unload, Game, None, true, None, false, true},
      {Op::EnterShown, Menu, None, true, Menu, false, true},
      {Op::Enter, Levels, None, true, Menu, false, true},
      {Op::Enter, Game, None, true, Menu, false, true},
      {Op::BeginSlide, Menu, Levels, true, Menu, true, false}}},
    {"a fade ends when the screen it started from is unloaded with its scene",
     {{Op::BeginFade, Menu, Levels, true, Menu, true, false},
      {Op::BeginSlide, Menu, Levels, false, Menu, true, false},
      {Op::BeginFade, Menu, Game, false, Menu, true, false},
      {Op::Unload, Menu, None, true, None, false, true},
      {Op::EnterShown, Menu, None, true, Menu, false, true}}},
    {"a fade ends when its driver is gone, though its screen stays",
     {{Op::BeginFade, Menu, Levels, true, Menu, true, false},
      {Op::KillDriver, None, None, true, Menu, false, true},
      {Op::BeginSlide, Menu, Levels, true, Menu, true, false},
      {Op::EndSlide, None, None, true, Levels, false, true}}},
    {"the input lock refuses presses but is no change of screens",
     {{Op::Lock, None, None, true, Menu, false, false},
      {Op::BeginSlide, Menu, Levels, true, Menu, true, false},
      {Op::EndSlide, None, None, true, Levels, false, false},
      {Op::Unlock, None, None, true, Levels, false, true}}},
    {"a screen entering in view while a slide runs waits for the slide's end, which switches it off",
     {{Op::BeginSlide, Menu, Levels, true, Menu, true, false},
      {Op::Unload, Menu, None, true, None, true, false},
      {Op::EnterShown, Game, None, true, None, true, false},
      {Op::EndSlide, None, None, true, Levels, false, true}}},
    {"with no screen shown a fade is the scene load alone",
     {{Op::Unload, Menu, None, true, None, false, true},
      {Op::BeginFade, Levels, Menu, true, None, false, true},
      {Op::EnterShown, Menu, None, true, Menu, false, true}}},
};

class ScreenChangesWalks : public state_test::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    owner().reset();
    canvas_ = engine_.createObject("Canvas").ref();
    driver_ = engine_.createObject("fadeDriver").ref();
    enter(Menu, true);
    enter(Levels, false);
    enter(Game, false);
  }
  void TearDown() override {
    owner().reset();
    for (Ref<GameObject>* root : {&canvas_, &driver_})
      if (GameObject* o = root->get()) engine_.destroyImmediate(*o);
    StateFixture::TearDown();
  }

  static ScreenChanges& owner() { return ScreenChanges::get(); }

  void enter(Screen screen, bool inView) {
    GameObject& panel = engine_.createObject(ScreenChanges::nameOf(screen), canvas_.get());
    panel.setLocalPosition({inView ? 0.0f : 720.0f, 0, 0});
    panels_[size_t(screen)] = panel.ref();
    owner().enter(screen, &panel);
  }

  void unload(Screen screen) {
    if (GameObject* panel = panels_[size_t(screen)].get()) engine_.destroyImmediate(*panel);
  }

  // The screens whose panels are switched on.
  std::vector<Screen> switchedOn() const {
    std::vector<Screen> on;
    for (Screen s : {Menu, Levels, Game, Editor})
      if (const GameObject* panel = panels_[size_t(s)].get(); panel && panel->activeSelf()) on.push_back(s);
    return on;
  }

  void run(const Step& step) {
    switch (step.op) {
      case Op::BeginSlide: EXPECT_EQ(owner().beginSlide(step.a, step.b), step.ok); break;
      case Op::EndSlide: owner().endSlide(); break;
      case Op::BeginFade: EXPECT_EQ(owner().beginFade(step.a, step.b, driver_.get()), step.ok); break;
      case Op::Unload: unload(step.a); break;
      case Op::Enter: enter(step.a, false); break;
      case Op::EnterShown: enter(step.a, true); break;
      case Op::KillDriver:
        if (GameObject* d = driver_.get()) engine_.destroyImmediate(*d);
        break;
      case Op::Lock: GameData::getInstance().isLock = true; break;
      case Op::Unlock: GameData::getInstance().isLock = false; break;
    }
  }

  Engine engine_;
  Ref<GameObject> canvas_, driver_;
  std::array<Ref<GameObject>, 5> panels_;
};

TEST_F(ScreenChangesWalks, EachStepLeavesTheShownScreenAndTheChangeExpected) {
  for (const Walk& walk : kWalks) {
    SCOPED_TRACE(walk.name);
    TearDown();
    SetUp();
    for (size_t i = 0; i < walk.steps.size(); ++i) {
      const Step& step = walk.steps[i];
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const bool wasChanging = owner().changing();
      run(step);
      EXPECT_EQ(owner().shown(), step.shown);
      EXPECT_EQ(owner().changing(), step.changing);
      EXPECT_EQ(owner().arriving() != None, step.changing);
      EXPECT_EQ(owner().acceptsPresses(), step.accepts);
      // A slide that ended leaves its screen the only one switched on.
      if (step.op == Op::EndSlide && wasChanging && !step.changing) {
        EXPECT_EQ(switchedOn(), std::vector<Screen>{step.shown});
      }
    }
  }
}

TEST_F(ScreenChangesWalks, APressReachesOnlyTheShownScreenOrNoScreen) {
  GameObject& onMenu = engine_.createObject("btnStart", panels_[size_t(Menu)].get());
  GameObject& asideButton = engine_.createObject("btnBack", panels_[size_t(Levels)].get());
  GameObject& deep = engine_.createObject("icon", &engine_.createObject("btnMain", panels_[size_t(Game)].get()));
  GameObject& advert = engine_.createObject("advert");
  EXPECT_EQ(owner().screenOf(&deep), Game);
  EXPECT_EQ(owner().screenOf(&advert), None);
  EXPECT_EQ(owner().screenOf(nullptr), None);
  EXPECT_TRUE(owner().pressReaches(&onMenu));
  EXPECT_FALSE(owner().pressReaches(&asideButton));
  EXPECT_FALSE(owner().pressReaches(&deep));
  EXPECT_TRUE(owner().pressReaches(&advert));
  EXPECT_TRUE(owner().pressReaches(nullptr));
  ASSERT_TRUE(owner().beginSlide(Menu, Levels));
  owner().endSlide();
  EXPECT_TRUE(owner().pressReaches(&asideButton));
  EXPECT_FALSE(owner().pressReaches(&onMenu));
}

}  // namespace
