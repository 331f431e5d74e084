/*
 * Runs the pop-up for a solved level. onEnable() picks the buttons and texts for the current
 * level, showHidePanel() scales the frame in or out, and the button handlers set the state and
 * start the hide. What follows the win is carried out in OnHideCompleted(), once the frame has
 * shrunk, from the current level, `isOver`, `packFinished_` and `leaving_`. `isShowed` and
 * `canShow` guard all this: `canShow` is false while a tween runs, and the completion handlers set
 * it again.
 */
#include "scene/WinPanel.h"

#include "board/Slidora.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/components/Image.h"
#include "platform/components/Label.h"
#include "platform/store/PreferenceStore.h"
#include "scene/MainScript.h"
#include "services/Analytics.h"
#include "services/Localization.h"
#include "state/GameData.h"
#include "state/MadeLevels.h"
#include "state/LevelNumStages.h"
#include "manager/GameManager.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

using namespace platform;

namespace {

void setLabel(GameObject* object, std::string_view key) {
  if (Label* label = Label::firstOn(object)) label->text = Localization::Get(key);
}

Ref<GameObject> refOf(GameObject* object) { return object ? object->ref() : Ref<GameObject>(); }

// Levels of the current difficulty; 0 (logged) for a difficulty the game
// does not have, so that nothing reads past the table.
int levelCount() {
  const int d = GameData::difficulty;
  if (d < 0 || size_t(d) >= GameData::totalLevel.size()) {
    log::error("win panel: difficulty {} does not exist", d);
    return 0;
  }
  return GameData::totalLevel[size_t(d)];
}

// The controller on the parent of "all_game", else the one the game state holds.
MainScript* gameScreenController() {
  // The search falls through to playing() when the object, its parent or the script on that parent
  // is missing. Callers test the result for null.
  if (GameObject* gamePanel = Engine::current().find("all_game"))
    if (GameObject* parent = gamePanel->parent())
      if (MainScript* script = parent->getComponent<MainScript>()) return script;
  return MainScript::playing();
}

}  // namespace

// Without the frame showHidePanel() has nothing to scale, so its absence is logged here. The
// methods that only fill in texts and stars look "bg" up quietly and skip their work.
GameObject* WinPanel::frame() const {
  GameObject* bg = gameObject().findChild("bg");
  if (!bg) log::error("win panel \"{}\" has no child \"bg\"", gameObject().name());
  return bg;
}

// `lives` is static, so the stored count replaces the one shared by all panels.
void WinPanel::start() { lives = prefs().getInt(StoredKeys::lives, StoredKeys::livesDefault); }

void WinPanel::onEnable() {
  GameObject* bg = gameObject().findChild("bg");
  // The buttons are looked up again at each activation and kept as Refs, so a missing or destroyed
  // one reads as null and is skipped.
  btnBack = refOf(bg ? bg->findChild("btnBack") : nullptr);
  btnConti = refOf(bg ? bg->findChild("btnConti") : nullptr);
  btnRetry = refOf(bg ? bg->findChild("btnRetry") : nullptr);

  GameObject* title = bg ? bg->findChild("txtComplete") : nullptr;
  setLabel(title ? title : Engine::current().find("txtComplete"), "levelComplete");

  // Levels count from 0: with 20 levels `last` is 19, so level 18 still has a next one and level
  // 19 does not.
  const int last = levelCount() - 1;
  const int level = GameData::getInstance().cLevel;
  // An endless level always has a next one; the daily puzzle has none.
  const MadeLevels::Kind made = MadeLevels::get().kind();
  const bool hasNext = made == MadeLevels::Kind::Endless || (made == MadeLevels::Kind::None && level < last);
  if (GameObject* back = btnBack.get()) back->setActive(!hasNext);
  if (GameObject* next = btnConti.get()) next->setActive(hasNext);
  // Needs an ordinary level outside testing. The flag decides the title and the button text here,
  // and later where OnHideCompleted() goes.
  packFinished_ = made == MadeLevels::Kind::None && !GameData::getInstance().isTesting && level >= last;
  if (packFinished_) setLabel(title ? title : Engine::current().find("txtComplete"), "packDone");

  setLabel(btnConti.get(), "btnNext");
  // The button's own localiser refreshes it on every showing and language
  // change, so it is given the key to show.
  const char* backKey = packFinished_ ? "btnDifficulty" : "btnOK";
  if (Label* label = Label::firstOn(btnBack.get()))
    if (auto* localizer = label->gameObject().getComponent<TextLocalizer>()) localizer->key = backKey;
  // The text is also set directly, so this showing does not depend on when the localiser next
  // refreshes it.
  setLabel(btnBack.get(), backKey);
  setLabel(btnRetry.get(), "btnRetry");
}

// One method serves both directions, chosen by `isShowed`; the star count matters only when
// showing. `canShow` is cleared once a tween has been started, so calls that come before its
// completion handler are dropped. A missing frame returns before that, and so does not lock the
// panel.
void WinPanel::showHidePanel(int nStarGet) {
  if (!canShow) return;
  GameObject* bg = frame();
  if (!bg) return;
  Tweens& tweens = Engine::current().tweens();
  Ref<WinPanel> self = refAs<WinPanel>();
  if (!isShowed) {
    bg->setLocalScale({0, 0, 0});
    showStars(nStarGet);
    // The panel may be destroyed before the tween ends, so the callback holds a Ref and does
    // nothing once the panel is gone.
    tweens.scale(*bg, {1, 1, 1}, 1).ease(Ease::OutElastic).realTime().onComplete([self] {
      if (WinPanel* panel = self.get()) panel->OnShowCompleted();
    });
  } else {
    tweens.scale(*bg, {0, 0, 0}, 0.4f).ease(Ease::Linear).realTime().onComplete([self] {
      if (WinPanel* panel = self.get()) panel->OnHideCompleted();
    });
  }
  canShow = false;
}

void WinPanel::showStars(int nStarGet) {
  GameObject* bg = gameObject().findChild("bg");
  if (!bg) return;
  for (int k = 1; k <= 3; ++k) {
    GameObject* star = bg->findChild("star" + std::to_string(k));
    // With 2 stars, k = 1 and k = 2 get the full sprite and k = 3 the empty one. Each star is
    // written on every show, so nothing stays from an earlier win.
    if (Image* image = star ? star->getComponent<Image>() : nullptr)
      image->sprite = k <= nStarGet ? kStarFull : kStarEmpty;
  }
  // The clamp keeps the key within winStars0 to winStars3: a count of 5 reads winStars3.
  if (Label* praise = Label::firstOn(bg->findChild("lbStars")))
    praise->text = Localization::Get("winStars" + std::to_string(std::clamp(nStarGet, 0, 3)));
}

void WinPanel::showMoves(int32_t moves, int32_t minimum, bool hinted) {
  GameObject* bg = gameObject().findChild("bg");
  if (!bg) return;
  if (Label* label = Label::firstOn(bg->findChild("lbMoves"))) label->text = MainScript::movesText(moves, minimum);
  // With a minimum of 12, a win in 12 moves without a hint shows the mark and one in 13 does not.
  // A minimum of 0 or less hides it too.
  if (GameObject* optimal = bg->findChild("lbOptimal")) {
    // A win after a hint is never optimal, whatever its count.
    optimal->setActive(!hinted && minimum > 0 && moves <= minimum);
    setLabel(optimal, "lbOptimal");
  }
}

void WinPanel::OnShowCompleted() {
  isShowed = true;
  canShow = true;
}

void WinPanel::OnHideCompleted() {
  isShowed = false;
  gameObject().setActive(false);
  canShow = true;
  GameData& game = GameData::getInstance();
  // Read and cleared before the early return below, so a press of the back key cannot carry over
  // into a later hide.
  const bool leaving = std::exchange(leaving_, false);
  if (!game.isWin) return;
  // OK has set `isOver` and the back key `leaving_`; both keep the won board. After Next, the
  // level has already moved on when this runs.
  if (!game.isOver && !leaving) {
    GameObject* boardObject = Engine::current().find("slidora");
    if (slidora* board = boardObject ? boardObject->getComponent<slidora>() : nullptr) {
      board->clear(true);
    } else {
      log::error("win panel: the scene has no board \"slidora\" to lay out again");
    }
  }
  if (MainScript* script = gameScreenController()) script->refreshView();
  game.isLock = false;
  // The pack is finished: back to the difficulty buttons rather than the
  // finished board. Left by the back key: back as the game screen goes.
  if ((game.isOver && packFinished_) || leaving)
    if (MainScript* script = gameScreenController()) script->loadLevelScene(packFinished_);
}

void WinPanel::leave() {
  if (!isShowed || !canShow) return;
  GameManager::getInstance().playSfx("click");
  // Set before the hide starts, because OnHideCompleted() tells this hide from one begun by a
  // button only by this flag.
  leaving_ = true;
  showHidePanel();
}

void WinPanel::OnContinueEventHandler() {
  lives = lives == INT_MAX ? 0 : lives + 1;  // a damaged store may hold anything
  GameData& game = GameData::getInstance();
  PreferenceStore& store = prefs();
  const bool endless = MadeLevels::get().kind() == MadeLevels::Kind::Endless;
  if (!endless && game.cLevel == 2) LevelNumStages::setRatingStage(2);
  if (!endless && game.cLevel == 0) LevelNumStages::setRatingStage(LevelNumStages::kRatingNotAsked);
  store.setInt(StoredKeys::lives, lives);
  // Only a fully shown panel moves on: a second tap while it hides would
  // otherwise skip a level that was never played.
  if (!isShowed || !canShow) return;

  GameManager::getInstance().playSfx("click");
  // The hide takes 0.4 s, so the level chosen below is in place before OnHideCompleted() lays the
  // board out again.
  showHidePanel();
  if (endless) {
    MadeLevels::get().playEndless(GameData::difficulty);  // the one after the levels solved
  } else {
    // The last level wraps to the first: with 20 levels, 18 becomes 19 and 19 becomes 0. A level
    // count of 0 also gives 0.
    game.cLevel = game.cLevel < levelCount() - 1 ? game.cLevel + 1 : 0;
  }
  runAdvertsAndAnalytics();
}

void WinPanel::runAdvertsAndAnalytics() {
  Ref<WinPanel> self = refAs<WinPanel>();
  // The result may arrive after the panel is gone. It is then logged directly, so it reaches the
  // log either way.
  const auto chain = [self] {
    Adverts::runInterstitialChain([self](ShowResult result) {
      if (WinPanel* panel = self.get())
        panel->HandleShowResult(result);
      else
        Adverts::logShowResult(result);
    });
  };
  fa* analytics = fa::instance.get();
  const int d = GameData::difficulty;
  // Next has already raised `lives`: at difficulty 0 a count of 3 returns with no advert and no
  // event, and 4 runs both. Difficulties 1 to 4 run both each time, and other values do nothing.
  if (d == 0) {
    if (lives % 2 != 0) return;
    chain();
    if (analytics) analytics->AnalyticsPlay();
  } else if (d >= 1 && d <= 4) {
    chain();
    if (analytics) analytics->AnalyticsHome();
    log::info("rsk");
  }
}

// The level number is left alone, so the rebuild after the hide gives the same level again.
void WinPanel::OnRetryEventHandler() {
  GameManager::getInstance().playSfx("click");
  showHidePanel();
}

void WinPanel::OnBackHandler() {
  // Set before the hide, so that OnHideCompleted() skips the rebuild and, after a finished pack,
  // goes back to the difficulty buttons.
  GameData::getInstance().isOver = true;
  showHidePanel();
}

Routine WinPanel::waitaframe() {
  co_await WaitForEndOfFrame{};
  // Looked up after the wait, so a controller that went away during the frame is not used.
  if (MainScript* script = MainScript::playing()) script->loadLevelScene();
}

void WinPanel::HandleShowResult(ShowResult result) { Adverts::logShowResult(result); }

void registerWinPanel() {
  platform::registerType<WinPanel>("WinPanel", [](auto& t) {
    // A member pointer carries no default argument, so the `= 0` of the star count in the
    // declaration is not part of what is registered here.
    t.op("showHidePanel", &WinPanel::showHidePanel);
    t.op("OnContinueEventHandler", &WinPanel::OnContinueEventHandler);
    t.op("OnRetryEventHandler", &WinPanel::OnRetryEventHandler);
    t.op("OnBackHandler", &WinPanel::OnBackHandler);
    t.op("OnHideCompleted", &WinPanel::OnHideCompleted);
    t.op("OnShowCompleted", &WinPanel::OnShowCompleted);
    t.routine("waitaframe", &WinPanel::waitaframe);
  });
}
