/*
 * Starts today's puzzle from the main menu and keeps the streak label current. update() runs
 * showStreak() at each frame, which asks MadeLevels for the streak again only when the cached day
 * is missing or is no longer today. open() claims the screen change with beginSlide(), hands the
 * day's puzzle to MadeLevels and moves both panels with tweens. The game panel's tween then ends
 * the slide, frees the input lock and calls init() on the game's controller.
 */
#include "menus/DailyButton.h"

#include "manager/GameManager.h"
#include "menus/MenuHelpers.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Tween.h"
#include "scene/MainScript.h"
#include "services/Localization.h"
#include "state/GameData.h"
#include "state/MadeLevels.h"
#include "state/ScreenChanges.h"

using namespace platform;

void DailyButton::start() {
  GameManager::getInstance().init();
  MadeLevels::prepareToday();
  showStreak();
}

void DailyButton::onEnable() { streakDay_.reset(); }

void DailyButton::update() { showStreak(); }

void DailyButton::showStreak() {
  const puzzle::CalendarDate today = MadeLevels::today();
  // An empty streakDay_ differs from every date, so the first call and the first one after
  // onEnable() read the streak; so does the first frame after midnight.
  if (streakDay_ != today) {
    streak_ = MadeLevels::streakOn(today);
    streakDay_ = today;
  }
  const std::string text = Localization::Get("lbDailyStreak") + " " + std::to_string(streak_);
  if (text == shownStreak_) return;
  shownStreak_ = text;
  menus::setLabel(Engine::current().find("lbDailyStreak"), text);
}

void DailyButton::open() {
  ScreenChanges& screens = ScreenChanges::get();
  if (!screens.acceptsPresses()) return;
  GameObject* gamePanel = screens.panel(Screen::Game);
  GameObject* menuPanel = screens.panel(Screen::MainMenu);
  if (!gamePanel || !menuPanel) {
    log::error("main menu: the game screen is not loaded; the daily puzzle cannot start");
    return;
  }
  // Claimed only after the panel checks: a return between beginSlide() and the tweens would leave
  // a slide that nothing ends.
  if (!screens.beginSlide(Screen::MainMenu, Screen::Game)) return;
  GameManager::getInstance().playSfx("click");
  MadeLevels::get().playDaily(MadeLevels::today());
  GameData& game = GameData::getInstance();
  game.isLock = true;
  const std::array<Vec3, 4> corners = menus::parentCorners(menuPanel);
  // With corners at x -360 and 360 this is 720: the game panel starts at 720 and the menu leaves
  // to -720.
  const float moveX = corners[3].x - corners[0].x;
  MainScript* controller = menus::controllerOf(gamePanel);
  if (controller) controller->refreshView();
  game.isLock = true;  // refreshView may clear it; the slide holds it until its end
  // The game screen waits aside to the right, where level selection also
  // waits: it comes in over it.
  gamePanel->setLocalPosition({moveX, gamePanel->localPosition().y, 0});
  const Vec3 gameTo{0, gamePanel->localPosition().y, 0};
  const Vec3 menuTo{-moveX, menuPanel->localPosition().y, 0};
  Ref<GameObject> gameRef = gamePanel->ref();
  Engine::current()
      .tweens()
      .moveLocal(*gamePanel, gameTo, menus::kSlideSeconds)
      .ease(Ease::OutBounce)
      .onComplete([gameRef] {
        ScreenChanges::get().endSlide();
        GameData& state = GameData::getInstance();
        state.isLock = false;
        state.currentScene = 2;
        if (MainScript* script = menus::controllerOf(gameRef.get())) script->init();
      });
  Engine::current().tweens().moveLocal(*menuPanel, menuTo, menus::kSlideSeconds).ease(Ease::OutBounce);
}

void registerDailyButton() {
  platform::registerType<DailyButton>("DailyButton", [](auto& t) { t.op("open", &DailyButton::open); });
}
