/*
 * Carries a level on the game screen from layout to win, then takes the player to another screen.
 * start() finds the panels and makes this controller the one playing; the board then reports
 * through levelStarted, movesChanged and gameWin, whose counts feed the labels, the win panel and
 * the stored progress. GameData holds the state shared with other screens (cLevel, isWin, isLock),
 * while timeCount ties the countdown to the stars. A slide to another panel must first be granted
 * by beginSlide, and its completion callback releases the lock and calls endSlide.
 */
#include "scene/MainScript.h"

#include "scene/ScreenFade.h"

#include "board/Slidora.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/components/Button.h"
#include "platform/components/Image.h"
#include "platform/components/Label.h"
#include "platform/components/RectTransform.h"
#include "platform/store/PreferenceStore.h"
#include "scene/LevelSelectionView.h"
#include "scene/MusicScript.h"
#include "scene/RatingDialog.h"
#include "scene/WinPanel.h"
#include "services/Localization.h"
#include "state/Const.h"
#include "state/Datas.h"
#include "state/GameData.h"
#include "state/MadeLevels.h"
#include "state/LevelNumStages.h"
#include "state/DirectSounds.h"
#include "manager/GameManager.h"
#include "state/ScreenChanges.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <optional>
#include <string>

using namespace platform;

namespace {

// Depth first: a child is tested before its own subtree, and that subtree before the next sibling,
// so among duplicate names the first in that order wins. `under` itself is not tested. Null when
// nothing matches.
GameObject* descendantNamed(GameObject& under, std::string_view name) {
  for (const auto& child : under.children()) {
    if (child->name() == name) return child.get();
    if (GameObject* below = descendantNamed(*child, name)) return below;
  }
  return nullptr;
}

// An object of the game screen, found also while the screen is switched
// off behind another one (a hint bought on the main menu updates its count).
GameObject* onGameScreen(std::string_view name) {
  // all_game is filled in start(), so a call before that, or a name not found under the panel,
  // falls through to the engine-wide lookup.
  if (MainScript* screen = MainScript::instance.get())
    if (GameObject* panel = screen->all_game.get())
      if (GameObject* found = descendantNamed(*panel, name)) return found;
  return Engine::current().find(name);
}

// Looked up afresh at each call and not cached; null when the object or its component is absent,
// so callers test the result.
slidora* board() {
  GameObject* object = onGameScreen("slidora");
  return object ? object->getComponent<slidora>() : nullptr;
}

void setTipButtonInteractable(bool interactable) {
  if (GameObject* tip = onGameScreen("btnTip"))
    if (auto* button = tip->getComponent<Button>()) button->interactable = interactable;
}

}  // namespace

// The bounds are inclusive and tested from the shortest time up: 10 s gives 3 stars, 11 s gives 2,
// 30 s gives 1 and 31 s none.
int MainScript::starsFor(int elapsed) {
  if (elapsed <= 10) return 3;
  if (elapsed <= 15) return 2;
  if (elapsed <= 30) return 1;
  return 0;
}

slidora* MainScript::boardScript() const { return board(); }

// The cast gives null both when GameData.main is empty and when it holds another kind of
// behaviour. main is set at the end of start(), so until then shown() falls back to `instance`.
MainScript* MainScript::playing() { return dynamic_cast<MainScript*>(GameData::getInstance().main.get()); }

// The last controller to wake replaces earlier ones in all three slots. Filling them here means
// they are set before start() runs.
void MainScript::awake() {
  instance = refAs<MainScript>();
  BoardListener::screen = refAs<Behaviour>();
  HintStockView::latest = refAs<Behaviour>();
}

void MainScript::playBlockMoveSound() {
  if (AudioSource* source = blockMoveSound.get()) source->playOneShot(moveSound);
}

// A minimum of zero or less counts as unknown and leaves out the " / n" part; showMoves passes 0
// when the level has no record.
std::string MainScript::movesText(int32_t moves, int32_t minimum) {
  std::string text = Localization::Get("lbMoves") + " " + std::to_string(moves);
  if (minimum > 0) text += " / " + std::to_string(minimum);
  return text;
}

// The counts are stored before the redraw because showMoves reads the fields. gameWin later takes
// the same two values for the win panel and the stored fewest moves.
void MainScript::movesChanged(int32_t moves, int32_t minimum) {
  moves_ = moves;
  minMoves_ = minimum;
  showMoves();
}

void MainScript::showMoves() {
  const slidora* script = board();
  int32_t minimum = minMoves_;
  // Before its board is laid out (the game panel sliding in), the level's
  // minimum comes from its record in the pack.
  const GameData& game = GameData::getInstance();
  // An empty gridContainer is the sign that no board is laid out, and minMoves_ may then still
  // belong to the previous level. Only the local `minimum` is replaced; the field waits for the
  // next movesChanged. While testing, the reported value is kept.
  if (script && !script->gridContainer && !game.isTesting && MadeLevels::get().playing()) {
    minimum = MadeLevels::get().minimum();
  } else if (script && !script->gridContainer && !game.isTesting) {
    const std::optional<Json> record =
        Datas::readRecord(Datas().getData("slidora"), game.cLevel, Datas::packPath("slidora"));
    // A missing record gives 0, and so does a negative number in the record, which movesText shows
    // as no minimum at all.
    minimum = record ? std::max(0, (*record)["s"]["moves"].asInt()) : 0;
  }
  if (Label* label = Label::firstOn(onGameScreen("lb_moves"))) label->text = movesText(moves_, minimum);
  // The Undo icon is dimmed while there is nothing to take back.
  const bool canUndo = script && script->history.canUndo();
  if (GameObject* button = onGameScreen("btnUndo"))
    if (GameObject* icon = button->findChild("icon"))
      if (Image* image = icon->getComponent<Image>()) image->color.a = canUndo ? 1.0f : 0.45f;
}

void MainScript::start() {
  GameManager::getInstance().init();  // the labels below show stored progress
  // all_game is still empty on this first pass, so the labels are found through the engine-wide
  // lookup.
  refreshView();
  GameObject* gamePanel = Engine::current().find("all_game");
  GameObject* levelPanel = Engine::current().find("all_level");
  all_game = gamePanel ? gamePanel->ref() : Ref<GameObject>();
  all_level = levelPanel ? levelPanel->ref() : Ref<GameObject>();
  const RectTransform* parentRect =
      gamePanel && gamePanel->parent() ? gamePanel->parent()->getComponent<RectTransform>() : nullptr;
  // The x distance from corner 0 to corner 3 is how far sideways the game panel is parked: corners
  // at -360 and 360 give 720. Without a parent rect moveX keeps its initial 0.
  if (parentRect) {
    corners = parentRect->localCorners();
    moveX = corners[3].x - corners[0].x;
  }
  // With a level panel in the scene the game panel waits moveX to the side and start() prepares no
  // board. Otherwise the game screen is in play at once, so init() runs now.
  if (levelPanel && gamePanel) {
    gamePanel->setLocalPosition({moveX, gamePanel->localPosition().y, 0});
  } else {
    init();
  }
  ScreenChanges::get().enter(Screen::Game, gamePanel);
  GameData::getInstance().main = refAs<Behaviour>();
}

// currentScene is 2 for the game screen; the slides below set 1 for level selection and 0 for the
// main menu. The board goes first because refreshView ends in showMoves, which reads the board's
// gridContainer and history.
void MainScript::init() {
  GameData::getInstance().currentScene = 2;
  if (slidora* script = board()) script->init();
  refreshView();
}

void MainScript::levelStarted() {
  // Each level's stars measure its own time: the count starts again from
  // 120 whenever a board is laid out, and the level counts as unsolved.
  GameData::getInstance().isWin = false;
  timeCount = 120;
  if (Label* label = timeTxt.get()) label->text = std::to_string(timeCount);
  // A fresh one-second rhythm: the first second of a restarted level lasts
  // a whole second, whatever was left of the previous count's second.
  startRoutine(waitAsecond());
}

// A plain function rather than a coroutine, so the number rises at the call itself, before the new
// count runs. If the running count holds 4, countNumber_ becomes 5 and the old one stops when it
// next wakes.
Routine MainScript::waitAsecond() { return countDown(++countNumber_); }

Routine MainScript::countDown(int number) {
  for (;;) {
    co_await WaitForSeconds{1.0f};
    // Tested after the wait and before the decrement, so an outdated count cannot take a second
    // off the new count's time.
    if (number != countNumber_) break;  // a newer count has taken over
    // A win freezes timeCount where it stands. Reaching 0 ends only the counting; the level itself
    // goes on.
    if (timeCount <= 0 || GameData::getInstance().isWin) break;
    --timeCount;
    if (Label* label = timeTxt.get()) label->text = std::to_string(timeCount);
  }
}

void MainScript::refreshView() {
  const GameData& game = GameData::getInstance();
  if (Label* tips = Label::firstOn(onGameScreen("btnTip"))) tips->text = std::to_string(game.tipRemain);
  if (Label* level = Label::firstOn(onGameScreen("lb_level"))) {
    const MadeLevels& made = MadeLevels::get();
    // cLevel counts from 0, so cLevel 0 is shown as "1". A made level brings its own label
    // instead.
    level->text = made.playing() ? made.levelLabel() : std::to_string(game.cLevel + 1);
    // The caption over the number says what kind of level it is.
    if (GameObject* caption = onGameScreen("levelCaption"))
      if (auto* localizer = caption->getComponent<TextLocalizer>()) {
        const char* key = made.kind() == MadeLevels::Kind::Daily     ? "lbDaily"
                          : made.kind() == MadeLevels::Kind::Endless ? "lbEndless"
                                                                     : "lbLevel";
        if (localizer->key != key) {
          localizer->key = key;
          localizer->OnLocalize();
        }
      }
  } else {
    log::error("the game scene has no \"lb_level\" label");
  }
  setTipButtonInteractable(true);
  Label* time = Label::firstOn(onGameScreen("timeTxt"));
  // The label is found again at every refresh and kept as a Ref for the countdown and
  // levelStarted, which skip the text when it is gone.
  timeTxt = time ? time->refAs<Label>() : Ref<Label>();
  if (!time) log::error("the game scene has no \"timeTxt\" label");
  if (Label* instructions = Label::firstOn(onGameScreen("lb_ins"))) instructions->text = Localization::Get("lb_ins");
  showMoves();
  // The string matches the entry in registerMainScript, so the two must be renamed together. Every
  // refresh queues another call, but DelayTutorial settles the stage on its first run, so later
  // calls show the overlay only if it has been requested again.
  invoke("DelayTutorial", 1);
}

void MainScript::gameWin() {
  GameData& game = GameData::getInstance();
  GameManager& service = GameManager::getInstance();
  service.playSfx("complete");
  // splashd serves as a template: the copy is switched on and placed, while the original keeps its
  // state for the next win.
  if (GameObject* celebration = splashd.get()) {
    if (GameObject* copy = Engine::current().instantiate(*celebration, celebration->parent())) {
      copy->setActive(true);
      copy->setPosition({0, 1, 97.3f});
    }
  }
  service.playSfx("win");
  if (musicScript::nTick == 0) service.showInterestitial();
  // Set before the routine wakes again, so the countdown ends without taking off another second.
  game.isWin = true;
  // 120 must equal the start value in levelStarted. With 108 left the level took 12 s, which earns
  // 2 stars.
  const int stars = starsFor(120 - timeCount);
  log::info("level won: difficulty {} level {} in {} s, {} stars", GameData::difficulty, game.cLevel + 1,
            120 - timeCount, stars);

  GameObject* panel = panelWin.get();
  if (panel) panel->setActive(true);

  PreferenceStore& store = prefs();
  // The rating prompt follows the packs' levels; a daily or endless win never asks.
  const bool packLevel = !MadeLevels::get().playing();
  // In difficulty 0 the prompt follows a win of the third level, cLevel 2. In the other
  // difficulties any pack win brings it, but only while the stage reads not asked; storing 2 keeps
  // the next win there from asking again.
  if (packLevel && GameData::difficulty == 0 && game.cLevel == 2) {
    log::info("RatePop");
    LevelNumStages::setRatingStage(3);
    invoke("RatePopUp", 1.8f);
  } else if (packLevel && GameData::difficulty != 0 &&
             LevelNumStages::ratingStage() == LevelNumStages::kRatingNotAsked) {
    log::info("RatePop");
    LevelNumStages::setRatingStage(2);
    invoke("RatePopUp", 1.8f);
  }

  // A hint's removal is no move: a win after one proves no fewest count.
  const slidora* script = board();
  const bool hintedWin = script && script->history.hinted();
  WinPanel* win = panel ? panel->getComponent<WinPanel>() : nullptr;
  winpanel = win ? win->refAs<WinPanel>() : Ref<WinPanel>();
  if (win) {
    win->showMoves(moves_, minMoves_, hintedWin);
    win->showHidePanel(stars);
  }
  // Returning here skips the bookkeeping below, which is keyed by difficulty and cLevel.
  if (MadeLevels::get().playing()) {
    // A daily or endless level has progress of its own, not a pack's.
    MadeLevels::get().recordWin(moves_, hintedWin);
    service.submitGameCenter();
    return;
  }
  if (!hintedWin) storeFewestMoves();

  const int d = GameData::difficulty;
  // levelPass holds how many levels are passed, so it moves only when the frontier level is won:
  // with 4 passed, winning cLevel 4 makes it 5, while replaying cLevel 1 leaves it alone.
  if (size_t(d) < game.levelPass.size() && game.cLevel >= game.levelPass[size_t(d)]) {
    store.setInt(StoredKeys::levelPassed(d), game.cLevel + 1);
    game.levelPass[size_t(d)] = game.cLevel + 1;
  }
  if (!game.levelStates.empty()) {
    if (size_t(d) < game.levelStates.size() && size_t(game.cLevel) < game.levelStates[size_t(d)].size())
      game.levelStates[size_t(d)][size_t(game.cLevel)] = 1;
    store.setInt(StoredKeys::levelSolved(d, game.cLevel), 1);
    // Counted anew over all difficulties rather than raised by one, so winning a solved level
    // again does not count twice. Both the pack size and the table size bound each loop.
    int solved = 0;
    for (size_t dd = 0; dd < GameData::totalLevel.size() && dd < game.levelStates.size(); ++dd)
      for (int32_t l = 0; l < GameData::totalLevel[dd] && size_t(l) < game.levelStates[dd].size(); ++l)
        if (game.levelStates[dd][size_t(l)] == 1) ++solved;
    game.bestScore = solved;
  }
  service.submitGameCenter();
}

void MainScript::storeFewestMoves() const {
  PreferenceStore& store = prefs();
  const std::string key = StoredKeys::fewestMoves(GameData::difficulty, GameData::getInstance().cLevel);
  // The contains test comes first so that a level without an entry always stores its count. With 9
  // stored, a win in 7 replaces it, while 9 or 12 leaves it.
  if (!store.contains(key) || moves_ < store.getInt(key)) store.setInt(key, moves_);
}

void MainScript::playClick() const {
  if (!DirectSounds::allowed()) return;
  if (AudioSource* source = btnclickSound1.get()) source->play();
}

void MainScript::OnRetryClick() {
  if (GameObject* celebration = splashd.get()) celebration->setActive(false);
  // isLock is held while panels slide, so a retry pressed then leaves the board alone.
  if (GameData::getInstance().isLock) return;
  GameManager::getInstance().playSfx("click");
  if (slidora* script = board()) script->clear(true);
  setTipButtonInteractable(true);
}

void MainScript::OnUndoClick() {
  GameManager::getInstance().playSfx("click");
  if (slidora* script = board()) script->undo();
}

// Leaves in one of three ways: through backToMainMenu for a daily puzzle when the main menu panel
// exists, by loading a scene when there is no level panel, or else by sliding the two panels.
void MainScript::loadLevelScene(bool toDifficulties) {
  playClick();
  ShowAds();
  GameData& game = GameData::getInstance();
  ScreenChanges& screens = ScreenChanges::get();
  if (!screens.acceptsPresses()) return;
  // The daily puzzle came from the main menu and goes back there.
  if (MadeLevels::get().kind() == MadeLevels::Kind::Daily && screens.panel(Screen::MainMenu)) {
    backToMainMenu();
    return;
  }
  GameManager::getInstance().playSfx("click");
  GameObject* levelPanel = screens.panel(Screen::LevelSelection);
  all_level = levelPanel ? levelPanel->ref() : Ref<GameObject>();
  if (!levelPanel) {
    Engine::current().loadScene("LevelMenu");
    return;
  }
  // Nothing has been moved or locked yet, so a refusal leaves the screen as it was. Once granted,
  // the slide has to reach endSlide, which the level panel's completion callback calls.
  if (!screens.beginSlide(Screen::Game, Screen::LevelSelection)) return;
  game.isLock = true;
  GameObject* gamePanel = all_game.get();
  // p1 is the game panel's parking place to the side and p2 the centre for the incoming panel;
  // each keeps its own height.
  const Vec3 p1{moveX, gamePanel ? gamePanel->localPosition().y : 0, 0};
  const Vec3 p2{0, levelPanel->localPosition().y, 0};
  if (GameObject* levelController = levelPanel->parent())
    if (auto* view = levelController->getComponent<LevelSelectionView>()) {
      view->refreshView();
      if (toDifficulties) view->showDifficulties();
    }
  game.isLock = true;  // refreshView cleared it; the slide holds it until its end

  // The callback runs about 1.4 s later, when either panel may be gone, so it captures Refs and
  // tests them instead of holding raw pointers.
  Ref<GameObject> levelRef = levelPanel->ref();
  Ref<GameObject> gameRef = all_game;
  Engine::current()
      .tweens()
      .moveLocal(*levelPanel, p2, 1)
      .delay(0.4f)
      .ease(Ease::OutBounce)
      .onComplete([levelRef, gameRef, p1, p2] {
        GameData::getInstance().currentScene = 1;
        // The game panel's own tween has no callback, so both final positions are fixed here
        // before the lock is released.
        if (GameObject* g = gameRef.get()) g->setLocalPosition(p1);
        if (GameObject* l = levelRef.get()) l->setLocalPosition(p2);
        GameData::getInstance().isLock = false;
        ScreenChanges::get().endSlide();
      });
  // The same delay, duration and easing as the level panel's tween keep the two panels moving
  // together.
  if (gamePanel) Engine::current().tweens().moveLocal(*gamePanel, p1, 1).delay(0.4f).ease(Ease::OutBounce);
  // These calls run at once, during the tweens' 0.4 s delay, not when the slide ends. stop() must
  // come after the kind() test above, which still needs the level's kind.
  if (slidora* script = board()) script->clear(false);
  MadeLevels::get().stop();
}

void MainScript::backToMainMenu() {
  ScreenChanges& screens = ScreenChanges::get();
  GameObject* menuPanel = screens.panel(Screen::MainMenu);
  GameObject* gamePanel = all_game.get();
  // The order of the tests matters: beginSlide is asked only when both panels exist, since a slide
  // begun without them would have no tween to end it.
  if (!menuPanel || !gamePanel || !screens.beginSlide(Screen::Game, Screen::MainMenu)) return;
  GameManager::getInstance().playSfx("click");
  GameData& game = GameData::getInstance();
  game.isLock = true;
  const Vec3 p1{moveX, gamePanel->localPosition().y, 0};
  const Vec3 p2{0, menuPanel->localPosition().y, 0};
  Ref<GameObject> menuRef = menuPanel->ref();
  Ref<GameObject> gameRef = all_game;
  Engine::current()
      .tweens()
      .moveLocal(*menuPanel, p2, 1)
      .delay(0.4f)
      .ease(Ease::OutBounce)
      .onComplete([menuRef, gameRef, p1, p2] {
        GameData::getInstance().currentScene = 0;
        if (GameObject* g = gameRef.get()) g->setLocalPosition(p1);
        if (GameObject* m = menuRef.get()) m->setLocalPosition(p2);
        GameData::getInstance().isLock = false;
        ScreenChanges::get().endSlide();
      });
  Engine::current().tweens().moveLocal(*gamePanel, p1, 1).delay(0.4f).ease(Ease::OutBounce);
  if (slidora* script = board()) script->clear(false);
  MadeLevels::get().stop();
}

void MainScript::home() {
  if (ScreenChanges::get().changing()) return;
  playClick();
  ShowAds();
  Engine::current().loadScene(5);
}

void MainScript::loadMainScene() {
  if (ScreenChanges::get().changing()) return;
  playClick();
  if (GameObject* particle = Engine::current().find("particle")) particle->setActive(false);
  Engine::current().loadScene("MainMenu");
}

// A null control gives an empty name, which still plays the click but matches no button.
void MainScript::buttonHandler(GameObject* control) { buttonHandlerByName(control ? control->name() : ""); }

void MainScript::buttonHandlerByName(const std::string& control) {
  GameManager::getInstance().playSfx("click");
  if (control == "btnMain")
    fadeIn("MainMenu");
  else if (control == "btnMenu")
    fadeIn("LevelMenu");
}

// The value is the opacity of a black mask: 0 shows the screen and 1 hides it.
void MainScript::OnUpdateTween(float value) {
  if (Image* image = mask.get()) image->color = {0, 0, 0, value};
}

// The callbacks can outlive both this call and the controller. They therefore hold a Ref to the
// controller and a copy of sceneName, not the reference parameter.
void MainScript::fadeIn(const std::string& sceneName) {
  Ref<MainScript> self = refAs<MainScript>();
  ScreenFade::toScene(
      *this, Screen::Game, mask.get(), sceneName, ScreenFade::Clock::Game,
      [self](float v) {
        if (MainScript* s = self.get()) s->OnUpdateTween(v);
      },
      [sceneName] { Engine::current().loadScene(sceneName); });
}

void MainScript::fadeOut() {
  Ref<MainScript> self = refAs<MainScript>();
  ScreenFade::fromBlack(
      *this, mask.get(), ScreenFade::Clock::Game,
      [self](float v) {
        if (MainScript* s = self.get()) s->OnUpdateTween(v);
      },
      [self] {
        // Controller and mask are both looked up again, since either may have gone during the
        // fade.
        if (MainScript* s = self.get())
          if (Image* m = s->mask.get()) m->gameObject().setActive(false);
      });
}

// A requested tutorial passes through two steps in one call: stage 3 is stored and the overlay
// shown, then the next test finds 3 and stores kSettled. Stages 1 and 2 settle without showing the
// overlay.
void MainScript::DelayTutorial() {
  int32_t stage = LevelNumStages::tutorialStage();
  if (stage == LevelNumStages::kTutorialRequested) {
    LevelNumStages::setTutorialStage(3);
    stage = 3;
    if (GameObject* overlay = tutorial.get()) overlay->setActive(true);
  }
  if (stage == 1 || stage == 2 || stage == 3) {
    LevelNumStages::setTutorialStage(LevelNumStages::kSettled);
    stage = LevelNumStages::kSettled;
  }
  log::info("{}", stage);
  if (stage == 4) {
    LevelNumStages::setTutorialStage(LevelNumStages::kSettled);
    stage = LevelNumStages::kSettled;
  }
  log::info("{}", stage);
}

void MainScript::tplay() {
  playClick();
  if (GameObject* overlay = tutorial.get()) overlay->setActive(false);
}

void MainScript::intoo() { tplay(); }

RatingDialog MainScript::rating() { return RatingDialog(rateapp, starts, ratedStar); }

// gameWin also calls this by name after 1.8 s, so the click sounds then too.
void MainScript::RatePopUp() {
  playClick();
  rating().show(true);
}

void MainScript::RateTheGame() { RatePopUp(); }

void MainScript::NoDontRateThisGame() {
  playClick();
  rating().show(false);
}

void MainScript::yes() {
  playClick();
  RatingDialog::openStorePage();
}

void MainScript::RateGame(int ratestar) { rating().rate(ratestar); }

void MainScript::Rateclose() {
  const RatingDialog dialog = rating();
  dialog.show(false);
  dialog.clearStars();
}

// With ratedStar 0 the dialog stays open and the tost notice shows for 5 s. From 1 to 4 the dialog
// closes, the thanks notice appears and the application quits after a second. At 5 the store page
// opens and the stars are cleared.
void MainScript::Submit() {
  const RatingDialog dialog = rating();
  if (ratedStar == 0) {
    RatingDialog::storeRated();
    if (GameObject* notice = tost.get()) notice->setActive(true);
    startRoutine(waitAsecond1());
  } else if (ratedStar < 5) {
    RatingDialog::storeRated();
    dialog.show(false);
    if (GameObject* notice = thanks.get()) notice->setActive(true);
    startRoutine(thankAndQuit());
  } else {
    RatingDialog::storeSentToStore();
    dialog.show(false);
    RatingDialog::openStorePage();
    dialog.clearStars();
  }
}

// The Ref is read only after the wait, since the notice may have been destroyed in those 5
// seconds.
Routine MainScript::waitAsecond1() {
  co_await WaitForSeconds{5.0f};
  if (GameObject* notice = tost.get()) notice->setActive(false);
}

Routine MainScript::thankAndQuit() {
  co_await WaitForSeconds{1.0f};
  if (GameObject* notice = thanks.get()) notice->setActive(false);
  Application::quit();
}

// The result may arrive after this controller is gone, hence the Ref. HandleShowResult only logs
// it, so no navigation here waits for an advert.
void MainScript::ShowAds() {
  Ref<MainScript> self = refAs<MainScript>();
  Adverts::runInterstitialChain([self](ShowResult result) {
    if (MainScript* s = self.get()) s->HandleShowResult(result);
  });
}

void MainScript::HandleShowResult(ShowResult result) { Adverts::logShowResult(result); }

void registerMainScript() {
  // Binds members to the names they are reached by; invoke("DelayTutorial") and
  // invoke("RatePopUp") above use two of them. Changing a string here means changing its users as
  // well.
  platform::registerType<MainScript>("MainScript", [](auto& t) {
    t.field("splashd", &MainScript::splashd);
    t.field("btnclickSound1", &MainScript::btnclickSound1);
    t.field("blockMoveSound", &MainScript::blockMoveSound);
    t.field("moveSound", &MainScript::moveSound);
    t.field("panelWin", &MainScript::panelWin);
    t.field("panelBuyCoinC", &MainScript::panelBuyCoinC);
    t.field("tutorial", &MainScript::tutorial);
    t.field("mask", &MainScript::mask);
    t.field("rateapp", &MainScript::rateapp);
    t.field("starts", &MainScript::starts);
    t.field("tost", &MainScript::tost);
    t.field("thanks", &MainScript::thanks);
    t.op("init", &MainScript::init);
    t.op("refreshView", &MainScript::refreshView);
    t.op("gameWin", &MainScript::gameWin);
    t.op("OnRetryClick", &MainScript::OnRetryClick);
    t.op("OnUndoClick", &MainScript::OnUndoClick);
    t.op("loadLevelScene", &MainScript::loadLevelScene);
    t.op("home", &MainScript::home);
    t.op("loadMainScene", &MainScript::loadMainScene);
    // The name "buttonHandler" is bound to the version that takes a string, not to the one taking
    // a GameObject.
    t.op("buttonHandler", &MainScript::buttonHandlerByName);
    t.op("fadeIn", &MainScript::fadeIn);
    t.op("fadeOut", &MainScript::fadeOut);
    t.op("DelayTutorial", &MainScript::DelayTutorial);
    t.op("tplay", &MainScript::tplay);
    t.op("intoo", &MainScript::intoo);
    t.op("RatePopUp", &MainScript::RatePopUp);
    t.op("RateTheGame", &MainScript::RateTheGame);
    t.op("NoDontRateThisGame", &MainScript::NoDontRateThisGame);
    t.op("yes", &MainScript::yes);
    t.op("RateGame", &MainScript::RateGame);
    t.op("Rateclose", &MainScript::Rateclose);
    t.op("Submit", &MainScript::Submit);
    t.op("ShowAds", &MainScript::ShowAds);
    t.routine("waitAsecond", &MainScript::waitAsecond);
    t.routine("waitAsecond1", &MainScript::waitAsecond1);
  });
}
