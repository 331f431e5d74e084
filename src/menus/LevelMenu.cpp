/*
 * Builds the grid of level buttons, paints it for the chosen difficulty and slides between level
 * selection, the main menu and the game. onEnable() finds the panels and measures the slide
 * distances; start() then loads the game screen beside this one and builds the buttons, and
 * refreshView() colours them from the progress in GameData. A press goes through clickLevel() to
 * slideToGame(), which claims the change from ScreenChanges, sets cLevel and starts the tweens.
 * GameData's isLock is held during a movement and released by the tween's completion callback.
 */
#include "menus/LevelMenu.h"

#include "scene/ScreenFade.h"

#include "menus/MenuHelpers.h"
#include "menus/SmallPanels.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/components/Button.h"
#include "platform/components/Label.h"
#include "platform/store/PreferenceStore.h"
#include "scene/MainScript.h"
#include "services/Localization.h"
#include "state/Datas.h"
#include "state/DirectSounds.h"
#include "state/GameData.h"
#include "state/LevelNumStages.h"
#include "manager/GameManager.h"
#include "state/MadeLevels.h"
#include "state/ScreenChanges.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <cstdlib>

using namespace platform;
using menus::findRef;

namespace {

// A level button's three looks, plainly apart: solved (green, its number and
// a check mark), open (bright orange, white number; the next one to play also
// wears a gold ring) and locked (a muted, see-through brown with a padlock).
constexpr Color kSolved{0.353f, 0.647f, 0.322f, 1};
constexpr Color kOpen{0.91f, 0.537f, 0.184f, 1};
constexpr Color kLocked{0.42f, 0.33f, 0.25f, 0.55f};
constexpr Color kNumber{1, 1, 1, 1};

// The index is the difficulty number, and each name serves both as the scene object's name and as
// the key of its translated text, so order and spelling both matter.
const char* const kDifficultyButtons[] = {"btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert"};

// Switches only the child's Image and leaves the object active. A button without that child or
// without an Image on it is left as it is.
void enableImage(GameObject* button, const char* child, bool on) {
  if (GameObject* object = button->findChild(child))
    if (auto* image = object->getComponent<Image>()) image->enabled = on;
}

// The fewest moves each level of the current difficulty's pack stores under
// "s", 0 where a record has none.
std::vector<int32_t> packMinimums() {
  std::vector<int32_t> minimums;
  for (const std::string& line : Datas().getData("slidora")) {
    // An empty line still adds an entry, so that index i stays level i; skipping it would shift
    // the minimum of every later level.
    const Json record = line.empty() ? Json() : Json::parse(line, Datas::packPath("slidora"));
    minimums.push_back(std::max(0, record["s"]["moves"].asInt()));
  }
  return minimums;
}

// Whether the level's best stored result reaches its minimum.
bool solvedInMinimum(int d, size_t level, const std::vector<int32_t>& minimums) {
  // A minimum of 0 means that none is known and never counts as reached. With a minimum of 12, a
  // stored best of 12 passes and 13 does not.
  const int32_t minimum = level < minimums.size() ? minimums[level] : 0;
  const std::string key = StoredKeys::fewestMoves(d, int32_t(level));
  const PreferenceStore& store = prefs();
  return minimum > 0 && store.contains(key) && store.getInt(key) <= minimum;
}

}  // namespace

// Gives 0 to 4 in the order of the names, so "btnhard" is 3, and -1 for a name that is not a
// difficulty button.
int LevelMenu::difficultyOf(const std::string& name) {
  static const char* const kNames[] = {"btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert"};
  for (int d = 0; d < 5; ++d)
    if (name == kNames[d]) return d;
  return -1;
}

// Button 1 is stored as the tutorial request, the others as their zero-based level: button 5 is
// stored as 4.
int LevelMenu::storedLevelNumber(int buttonNumber) {
  return buttonNumber == 1 ? LevelNumStages::kTutorialRequested : buttonNumber - 1;
}

void LevelMenu::playClick() const {
  if (!DirectSounds::allowed()) return;
  if (GameObject* holder = btnclickSound.get())
    if (AudioSource* source = holder->getComponent<AudioSource>()) source->play();
}

void LevelMenu::onEnable() {
  GameObject* middle = Engine::current().find("middle");
  difficultPanel = menus::refTo(middle);
  // The resting place of the difficulty panel. selectDifficulty() moves the panel away from it,
  // and chooseDiff(), showDifficulties() and refreshLevel() bring it back, so it must be read
  // while the panel is at rest.
  if (middle) middlestart = middle->position();
  mainContainer = menus::refTo(menus::findAny("mainContainer"));  // inactive until the buttons are built
  all_mainMenu = findRef("all_mainMenu");
  all_level = findRef("all_level");
  all_game = findRef("all_game");
  corners = menus::parentCorners(all_level.get());
  // The distances of the slides: corners at x -360 and 360 give a moveX of 720. moveY keeps its
  // sign, which sets the direction in which selectDifficulty() moves the panel.
  moveX = corners[3].x - corners[0].x;
  moveY = corners[3].y - corners[1].y;
  // Only with the main menu loaded as well does this panel wait one width to the right, ready to
  // slide in; alone it stays where the scene puts it.
  if (GameObject* level = all_level.get(); level && all_mainMenu)
    level->setLocalPosition({moveX, level->localPosition().y, 0});
  ScreenChanges::get().enter(Screen::LevelSelection, all_level.get());
}

void LevelMenu::start() {
  GameManager::getInstance().init();
  GameData& game = GameData::getInstance();
  game.resetData();
  // The language is set before the captions below are fetched, as Get() returns text and a later
  // change would not alter what is already written.
  if (Localization* localization = Localization::Instance()) localization->SetLanguage(game.GetSystemLaguage());
  if (GameObject* click = btnclickSound.get()) click->setActive(DirectSounds::allowed());
  // onEnable() filled all_game before the load below, so it is set here only when a game screen
  // was there first. Without this return a second one would be loaded beside it.
  if (all_game) {
    log::info("level selection: the game screen is loaded already; no level buttons are built");
    return;
  }
  Engine::current().loadScene("Game", LoadMode::Additive);
  game.currentScene = 1;
  for (const char* name : kDifficultyButtons) menus::setLabel(Engine::current().find(name), Localization::Get(name));
  menus::setLabel(Engine::current().find("txttitle"), Localization::Get("levelTitle"));
  refreshCounts();
  // The title is written by code, so it follows a change of language itself.
  if (Localization* localization = Localization::Instance()) {
    Ref<LevelMenu> self = refAs<LevelMenu>();
    // The handler holds a Ref instead of this, and rewrites the title only once refreshTitle() has
    // put a difficulty's name in it.
    localizeHandler_ = localization->addOnLocalize([self] {
      if (LevelMenu* menu = self.get(); menu && menu->titleNamesDifficulty_) menu->refreshTitle();
    });
  }
  initLevels();
}

void LevelMenu::onDestroy() {
  // Never look an instance up while the scene is being torn down.
  if (localizeHandler_ && Localization::IsInstance()) Localization::Instance()->removeOnLocalize(localizeHandler_);
}

void LevelMenu::initLevels() {
  initView();
  GameData::getInstance().currentScene = 1;
  if (GameObject* container = mainContainer.get()) container->setActive(true);
}

// Copies the template button once per level and wires each copy to clickLevel(). The buttons are
// built before a difficulty is chosen, so their number is that of the largest one: totals of 50
// and 80 levels give 80 buttons.
void LevelMenu::initView() {
  GameObject* original = levelButton.get();
  GameObject* grid = original ? original->parent() : nullptr;
  if (!grid) {
    log::error("level selection has no level-button template in a grid; no level buttons are built");
    return;
  }
  grid->setLocalScale({1, 1, 1});
  const int n = *std::max_element(GameData::totalLevel.begin(), GameData::totalLevel.end());
  buttonArray.clear();
  Ref<LevelMenu> self = refAs<LevelMenu>();
  for (int j = 1; j <= n; ++j) {
    GameObject* button = Engine::current().instantiate(*original, grid);
    if (!button) continue;
    btnParent = menus::refTo(button->parent());
    button->setActive(true);
    // Buttons fill the grid row by row, and the lower bound of 1 keeps the division defined. With
    // 5 columns, button 7 has j - 1 = 6, which is column 1 and row 1: one step right and one step
    // down from the template.
    const int columns = std::max(1, gridColumns);
    button->setLocalPosition(original->localPosition() +
                             Vec3{float((j - 1) % columns) * gridStep.x, -float((j - 1) / columns) * gridStep.y, 0});
    buttonArray.push_back(button->ref());
    const std::string number = std::to_string(j);
    Label* label = Label::firstOn(button);
    if (label) {
      label->text = number;
      // Numbers up to 99 take size 33; from 100 on, three digits get the smaller 25.
      label->fontSize = number.size() < 3 ? 33 : 25;
    }
    // clickLevelByName() can find the button by this name, such as "level12".
    button->setName("level" + number);
    if (auto* widget = button->getComponent<Button>()) {
      Ref<GameObject> pressed = button->ref();
      // Refs are captured, not pointers, because the listener may outlive the menu or the button;
      // clickLevel() returns on a null button.
      widget->onClick.addListener([self, pressed](const Json&) {
        if (LevelMenu* menu = self.get()) menu->clickLevel(pressed.get());
      });
    }
    GameObject* owner = label ? &label->gameObject() : button;
    GameObject* lockParent = owner->parent() ? owner->parent() : button;
    if (GameObject* lock = lockParent->findChild("lock"))
      if (auto* image = lock->getComponent<Image>()) image->enabled = false;
  }
  // The template only shapes the copies; it takes no presses itself.
  original->setActive(false);
  if (GameObject* confirm = Engine::current().find("confirm")) menus::setLabel(confirm, Localization::Get("continue"));
}

// Repaints the built buttons for GameData::difficulty, which must be a valid index into
// totalLevel. Progress that is absent for that difficulty counts as nothing passed and nothing
// solved.
void LevelMenu::refreshView() {
  GameData& game = GameData::getInstance();
  game.resetData();
  const int d = GameData::difficulty;
  const int pass = size_t(d) < game.levelPass.size() ? game.levelPass[size_t(d)] : 0;
  // Getting the minimums parses every record of the pack, so it is done once per repaint and not
  // at all when there are no buttons.
  const std::vector<int32_t> minimums = buttonArray.empty() ? std::vector<int32_t>() : packMinimums();
  for (size_t i = 0; i < buttonArray.size(); ++i) {
    GameObject* button = buttonArray[i].get();
    if (!button) continue;
    // With a pass of 4, indices 0 to 4 (levels 1 to 5) are open and index 5 is locked.
    // clickLevel() applies the same limit, so the two must change together.
    const bool locked = enableLock && pass < int(i);
    if (enableLock) {
      enableImage(button, "lock", locked);
      if (GameObject* text = button->findChild("Text"))
        if (auto* label = text->getComponent<Label>()) label->enabled = !locked;
    }
    if (int(i) + 1 > GameData::totalLevel[size_t(d)]) {
      button->setParent(nullptr);
      continue;
    }
    const bool solved = size_t(d) < game.levelStates.size() && i < game.levelStates[size_t(d)].size() &&
                        game.levelStates[size_t(d)][i] == 1;
    // For the colour, solved wins over locked, while the padlock above follows locked alone.
    if (auto* image = button->getComponent<Image>()) image->color = solved ? kSolved : locked ? kLocked : kOpen;
    if (GameObject* text = button->findChild("Text"))
      if (auto* label = text->getComponent<Label>()) label->color = kNumber;
    enableImage(button, "solved", solved);
    // The level Continue opens stands out: the next one to play.
    enableImage(button, "next", !solved && !locked && int(i) == levelToContinue());
    // A small star on a level solved in its fewest moves.
    enableImage(button, "optimal", solved && solvedInMinimum(d, i, minimums));
  }
  refreshTitle();
}

// Puts the difficulty's translated name in place of the three characters "{d}" in the title text.
// A text without the marker is used unchanged, and a number outside 0 to 4 gives the general
// title.
std::string LevelMenu::titleOf(int d) {
  if (d < 0 || d >= int(std::size(kDifficultyButtons))) return Localization::Get("levelTitle");
  std::string title = Localization::Get("levelTitleIn");
  const size_t at = title.find("{d}");
  if (at != std::string::npos) title.replace(at, 3, Localization::Get(kDifficultyButtons[d]));
  return title;
}

void LevelMenu::refreshTitle() {
  // From now on the handler added in start() rewrites the title when the language changes.
  titleNamesDifficulty_ = true;
  menus::setLabel(Engine::current().find("txttitle"), titleOf(GameData::difficulty));
}

// Writes each difficulty's solved and total counts, such as "12 / 50", on its button. Only a state
// of exactly 1 counts as solved, and a difficulty without stored states shows 0.
void LevelMenu::refreshCounts() {
  const GameData& game = GameData::getInstance();
  for (size_t d = 0; d < std::size(kDifficultyButtons) && d < GameData::totalLevel.size(); ++d) {
    int solved = 0;
    if (d < game.levelStates.size())
      for (int32_t state : game.levelStates[d]) solved += state == 1 ? 1 : 0;
    GameObject* button = Engine::current().find(kDifficultyButtons[d]);
    if (GameObject* count = button ? button->findChild("count") : nullptr)
      menus::setLabel(count, std::to_string(solved) + " / " + std::to_string(GameData::totalLevel[d]));
  }
}

// Brings the difficulty panel back at once, where chooseDiff() does it with a tween. Only the
// height is restored; x stays as it is.
void LevelMenu::showDifficulties() {
  if (GameObject* panel = difficultPanel.get()) {
    const Vec3 p = panel->position();
    panel->setPosition({p.x, middlestart.y, 0});
  }
  if (GameObject* shown = buttendiff.get()) shown->setActive(false);
  refreshCounts();
}

// Makes level selection the current screen again: fresh counts, the difficulty panel at its
// resting height and input unlocked. Unlike showDifficulties() it leaves buttendiff as it is.
void LevelMenu::refreshLevel() {
  GameData& game = GameData::getInstance();
  game.currentScene = 1;
  refreshCounts();
  if (GameObject* panel = difficultPanel.get()) {
    const Vec3 p = panel->position();
    panel->setPosition({p.x, middlestart.y, 0});
  }
  game.isLock = false;
}

void LevelMenu::selectDifficulty(const std::string& name) {
  GameData& game = GameData::getInstance();
  if (game.isLock) return;
  if (MainScript* controller = MainScript::instance.get()) controller->ShowAds();
  playClick();
  GameManager::getInstance().playSfx("click");
  const int d = difficultyOf(name);
  // An unknown name gives -1 and keeps the difficulty chosen before; the panel moves away all the
  // same.
  if (d >= 0) {
    GameData::difficulty = d;
    if (GameObject* shown = buttendiff.get()) shown->setActive(true);
  }
  game.isLock = true;
  if (GameObject* panel = difficultPanel.get()) {
    Engine::current()
        .tweens()
        .moveLocalY(*panel, panel->localPosition().y + moveY, 0.5f)
        .ease(Ease::Linear)
        .onComplete([] { GameData::getInstance().isLock = false; });
  }
  refreshView();
}

void LevelMenu::chooseDiff() {
  playClick();
  GameData& game = GameData::getInstance();
  if (game.isLock) return;
  GameObject* panel = difficultPanel.get();
  // Checked before the lock is taken, because only the end of the tween below releases it.
  if (!panel) return;
  game.isLock = true;
  refreshCounts();
  Ref<GameObject> shown = buttendiff;
  // The target is the absolute resting place, so the panel returns there from any offset.
  // buttendiff is hidden only once the panel has arrived.
  Engine::current().tweens().moveWorld(*panel, middlestart, 0.4f).ease(Ease::Linear).onComplete([shown] {
    GameData::getInstance().isLock = false;
    if (GameObject* s = shown.get()) s->setActive(false);
  });
}

// Returns a one-based number, or 0 when there is no label or its text does not start with a
// number; clickLevel() starts no level for 0.
int LevelMenu::levelNumberOf(GameObject& button) const {
  // A button built by initView is the level of its place in buttonArray;
  // another one (placed in a scene) says its level in its label.
  for (size_t i = 0; i < buttonArray.size(); ++i)
    if (buttonArray[i].get() == &button) return int(i) + 1;
  const Label* label = Label::firstOn(&button);
  return label ? std::atoi(label->text.c_str()) : 0;
}

void LevelMenu::clickLevelByName(const std::string& name) { clickLevel(Engine::current().find(name)); }

void LevelMenu::clickLevel(GameObject* button) {
  playClick();
  GameData& game = GameData::getInstance();
  if (!ScreenChanges::get().acceptsPresses() || !button) return;
  GameManager::getInstance().playSfx("click");
  playClick();
  const int a = levelNumberOf(*button);
  // Recorded before the lock and range checks, so a press on a locked level is remembered too.
  LevelNumStages::setLastLevelButton(storedLevelNumber(a));
  const int d = GameData::difficulty;
  const int pass = size_t(d) < game.levelPass.size() ? game.levelPass[size_t(d)] : 0;
  // With a pass of 4, button 5 gives 4 > 4 and goes on, while button 6 gives 5 > 4 and is refused.
  if (enableLock && a - 1 > pass) return;
  if (a < 1 || a > GameData::totalLevel[size_t(d)]) return;
  slideToGame(a - 1, true);
}

int LevelMenu::levelToContinue() {
  const GameData& game = GameData::getInstance();
  const int d = GameData::difficulty;
  const int pass = size_t(d) < game.levelPass.size() ? game.levelPass[size_t(d)] : 0;
  // Of 50 levels, a pass of 12 gives index 12 (level 13) and a pass of 50 gives 49, the last. The
  // inner max keeps the upper bound at 0 for a difficulty without levels, since std::clamp needs
  // bounds in order.
  return std::clamp(pass, 0, std::max(0, GameData::totalLevel[size_t(d)] - 1));
}

void LevelMenu::continueLevel() {
  // The first unsolved level of the difficulty, or its last level when
  // every one is solved.
  slideToGame(levelToContinue(), false);
}

void LevelMenu::playEndless() {
  playClick();
  if (!ScreenChanges::get().acceptsPresses()) return;
  GameManager::getInstance().playSfx("click");
  // Passing cLevel back makes the assignment in slideToGame() leave it unchanged, so an endless
  // game does not move the place in the pack.
  slideToGame(GameData::getInstance().cLevel, true, true);
}

// Takes a zero-based level, hence the + 1 in the log. The order matters: beginSlide() may still
// refuse, so MadeLevels, cLevel and the lock change only after it, and they are in place before
// the controller's refreshView() and init() run.
void LevelMenu::slideToGame(int level, bool refreshFirst, bool endless) {
  ScreenChanges& screens = ScreenChanges::get();
  GameObject* gamePanel = screens.panel(Screen::Game);
  GameObject* levelPanel = all_level.get();
  if (!gamePanel || !levelPanel) {
    log::error("level selection: the game screen is not loaded; level {} cannot start", level + 1);
    return;
  }
  // A slide already running keeps its level: the press is refused.
  if (!screens.beginSlide(Screen::LevelSelection, Screen::Game)) return;
  // A pack's level, or a fresh endless level of the chosen difficulty.
  if (endless) {
    MadeLevels::get().playEndless(GameData::difficulty);
  } else {
    MadeLevels::get().stop();
  }
  GameData& game = GameData::getInstance();
  game.cLevel = level;
  game.isLock = true;
  all_game = menus::refTo(gamePanel);
  const Vec3 p1{0, gamePanel->localPosition().y, 0};
  const Vec3 p2{-moveX, levelPanel->localPosition().y, 0};
  if (refreshFirst)
    if (MainScript* controller = menus::controllerOf(gamePanel)) controller->refreshView();
  Ref<GameObject> gameRef = all_game, levelRef = all_level;
  Engine::current()
      .tweens()
      .moveLocal(*levelPanel, p2, menus::kSlideSeconds)
      .ease(Ease::OutBounce)
      .onComplete([gameRef, levelRef, p1, p2] {
        GameObject* g = gameRef.get();
        // This callback belongs to the level panel's tween, and the game panel's own tween may not
        // have finished yet, so both end positions are written out here.
        if (g) g->setLocalPosition(p1);
        if (GameObject* l = levelRef.get()) l->setLocalPosition(p2);
        ScreenChanges::get().endSlide();
        // Released before init(), so that a lock taken by init() would not be undone here.
        GameData::getInstance().isLock = false;
        if (MainScript* controller = menus::controllerOf(g)) controller->init();
      });
  Engine::current().tweens().moveLocal(*gamePanel, p1, menus::kSlideSeconds).ease(Ease::OutBounce);
}

// Returns to the main menu in one of two ways: with both panels loaded they slide, otherwise the
// screen fades and the "MainMenu" scene is loaded. Either way a back-key handler is made sure of
// first.
void LevelMenu::backMain() {
  ScreenChanges& screens = ScreenChanges::get();
  // Pressed while a level slides in, the back arrow waits for nothing: the
  // press is refused, as a second press of the arrow itself is.
  if (screens.changing()) return;
  GameManager::getInstance().playSfx("click");
  playClick();
  GameObject* menuPanel = screens.panel(Screen::MainMenu);
  GameObject* levelPanel = all_level.get();
  if (!menuPanel || !levelPanel) {
    addExitHandler();
    fadeIn("MainMenu");
    return;
  }
  if (!screens.beginSlide(Screen::LevelSelection, Screen::MainMenu)) return;
  addExitHandler();
  // Level selection leaves to the right, to the place where onEnable() parks it, so the next slide
  // can bring it in from there.
  const Vec3 p1{moveX, levelPanel->localPosition().y, 0};
  const Vec3 p2{0, menuPanel->localPosition().y, 0};
  GameData::getInstance().isLock = true;
  Ref<GameObject> menuRef = menuPanel->ref(), levelRef = all_level;
  Engine::current()
      .tweens()
      .moveLocal(*menuPanel, p2, menus::kSlideSeconds)
      .ease(Ease::OutBounce)
      .onComplete([menuRef, levelRef, p1, p2] {
        GameData& game = GameData::getInstance();
        game.currentScene = 0;
        game.isLock = false;
        if (GameObject* l = levelRef.get()) l->setLocalPosition(p1);
        if (GameObject* m = menuRef.get()) m->setLocalPosition(p2);
        ScreenChanges::get().endSlide();
      });
  Engine::current().tweens().moveLocal(*levelPanel, p1, menus::kSlideSeconds).ease(Ease::OutBounce);
}

// Leaves mmana pointing at the handler already present or at a new copy of mExitManager. With
// neither a handler nor a template, nothing is created.
void LevelMenu::addExitHandler() {
  // One back-key handler at a time: a second one would open the exit dialog
  // from a screen that the first one's removal left.
  if (ExitManager* existing = Engine::current().findObjectOfType<ExitManager>()) {
    mmana = existing->gameObject().ref();
    return;
  }
  // Created without a parent, so the handler does not move with the sliding panels.
  if (GameObject* handler = mExitManager.get()) mmana = menus::refTo(Engine::current().instantiate(*handler, nullptr));
  if (GameObject* handler = mmana.get()) {
    handler->setPosition({0, 0, 0});
    handler->setActive(true);
  }
}

void LevelMenu::loadGameScene() {
  playClick();
  Engine::current().loadScene("Game");
}

void LevelMenu::loadMainScene() {
  playClick();
  Engine::current().loadScene("MainMenu");
}

// The value is the opacity of the black mask: 0 shows the screen, 0.5 dims it by half and 1 is
// fully black. Both fades pass their steps here.
void LevelMenu::OnUpdateTween(float value) {
  if (Image* image = mask.get()) image->color = {0, 0, 0, value};
}

// Gives ScreenFade two callbacks: one passes its value to OnUpdateTween(), the other calls
// fadeInOver() to load the scene. Both go through a Ref, so once this menu is gone they do
// nothing, and the scene is not loaded from here.
void LevelMenu::fadeIn(const std::string& sceneName) {
  Ref<LevelMenu> self = refAs<LevelMenu>();
  ScreenFade::toScene(
      *this, Screen::LevelSelection, mask.get(), sceneName, ScreenFade::Clock::Real,
      [self](float v) {
        if (LevelMenu* s = self.get()) s->OnUpdateTween(v);
      },
      [self, sceneName] {
        if (LevelMenu* s = self.get()) s->fadeInOver(sceneName);
      });
}

void LevelMenu::fadeInOver(const std::string& sceneName) {
  Engine::current().loadScene(sceneName);
  // GameData outlives the scene, so a lock still held here would carry over into the loaded one.
  GameData::getInstance().isLock = false;
}

// The counterpart of fadeIn(): the same mask steps, but at the end fadeOutOver() switches the mask
// object off and no scene is loaded.
void LevelMenu::fadeOut() {
  Ref<LevelMenu> self = refAs<LevelMenu>();
  ScreenFade::fromBlack(
      *this, mask.get(), ScreenFade::Clock::Real,
      [self](float v) {
        if (LevelMenu* s = self.get()) s->OnUpdateTween(v);
      },
      [self] {
        if (LevelMenu* s = self.get()) s->fadeOutOver();
      });
}

void LevelMenu::fadeOutOver() {
  if (Image* image = mask.get()) image->gameObject().setActive(false);
}

// Shifts each child of the container along its own direction, and only while canmove is set. The
// rotation is in degrees and is turned into radians for cos and sin: a distance of 10 moves a
// child at 0 degrees by (10, 0) and one at 90 degrees by (0, 10).
void LevelMenu::move(float distance) {
  if (!canmove) return;
  if (GameObject* container = mainContainer.get())
    for (const auto& child : container->children()) {
      const float radians = child->rotation() * 3.14159265f / 180.0f;
      child->setPosition(child->position() + Vec3{distance * std::cos(radians), distance * std::sin(radians), 0});
    }
}

// The strings are the names under which the fields and operations are registered, separate from
// the C++ names: renaming a member does not call for a new string.
void registerLevelMenu() {
  platform::registerType<LevelMenu>("LevelMenu", [](auto& t) {
    t.field("buttendiff", &LevelMenu::buttendiff);
    t.field("levelButton", &LevelMenu::levelButton);
    t.field("mask", &LevelMenu::mask);
    t.field("enableLock", &LevelMenu::enableLock);
    t.field("mExitManager", &LevelMenu::mExitManager);
    t.field("btnclickSound", &LevelMenu::btnclickSound);
    t.field("gridColumns", &LevelMenu::gridColumns);
    t.field("gridStep", &LevelMenu::gridStep);
    t.op("refreshView", &LevelMenu::refreshView);
    t.op("refreshLevel", &LevelMenu::refreshLevel);
    t.op("selectDifficulty", &LevelMenu::selectDifficulty);
    t.op("chooseDiff", &LevelMenu::chooseDiff);
    // Bound to the variant that takes a name, which looks the button up in the scene; clickLevel()
    // itself needs the object.
    t.op("clickLevel", &LevelMenu::clickLevelByName);
    t.op("continueLevel", &LevelMenu::continueLevel);
    t.op("playEndless", &LevelMenu::playEndless);
    t.op("backMain", &LevelMenu::backMain);
    t.op("loadGameScene", &LevelMenu::loadGameScene);
    t.op("loadMainScene", &LevelMenu::loadMainScene);
    t.op("fadeIn", &LevelMenu::fadeIn);
    t.op("fadeOut", &LevelMenu::fadeOut);
    t.op("move", &LevelMenu::move);
  });
}
