/*
 * Runs the main menu from activation until another screen takes over. onEnable must find the menu
 * panel before start, which measures the slide width from that panel's parent. start also applies
 * the saved sound settings, fades in from black and loads level selection beside the menu, so that
 * btnStart can later slide the two panels together. Each toggle change updates GameData and the
 * preference store in one step. The rating operations share ratedStar, which Submit reads to
 * choose how the dialog ends.
 */
#include "menus/PanelMain.h"

#include "menus/LevelMenu.h"
#include "menus/MenuHelpers.h"
#include "menus/SmallPanels.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "scene/ScreenFade.h"
#include "platform/resources/Resources.h"
#include "platform/store/PreferenceStore.h"
#include "services/Localization.h"
#include "state/Const.h"
#include "state/DirectSounds.h"
#include "state/GameData.h"
#include "manager/GameManager.h"
#include "state/ScreenChanges.h"
#include "state/StoredKeys.h"

using namespace platform;

namespace {
// A toggle that is not assigned counts as unticked, which here means not muted.
bool ticked(const Ref<Toggle>& toggle) { return toggle && toggle->isOn(); }
}  // namespace

void PanelMain::awake() {
  instance = refAs<PanelMain>();
  DirectSounds::effectsToggle = toggleSFX;
}

// The panel is looked up by name on each activation and reported to ScreenChanges as the screen
// now shown. goToLevelSelection and the width measurement in start both use this reference.
void PanelMain::onEnable() {
  all_mainMenu = menus::findRef("all_mainMenu");
  ScreenChanges::get().enter(Screen::MainMenu, all_mainMenu.get());
}

void PanelMain::start() {
  instance = refAs<PanelMain>();
  DirectSounds::effectsToggle = toggleSFX;
  // The copy has no parent. It lasts until btnStart destroys it, so the back key has no handler
  // from this menu once level selection is opened.
  if (GameObject* handler = mExitManager.get()) {
    mmana = menus::refTo(Engine::current().instantiate(*handler, nullptr));
    if (GameObject* made = mmana.get()) {
      made->setPosition({0, 0, 0});
      made->setActive(true);
    }
  }
  GameManager::getInstance().init();
  fadeOut();
  menus::setLabel(Engine::current().find("maintitle"), Localization::Get("mainTitle"));
  corners = menus::parentCorners(all_mainMenu.get());
  // Corner 3 is bottom-right and corner 0 bottom-left, so this is the parent's width: corners at
  // -400 and 400 give 800. Without a parent rectangle all corners are zero and the width is 0.
  moveX = corners[3].x - corners[0].x;
  // In both settings 1 stands for a ticked toggle, which means muted, although the names suggest
  // the opposite.
  const GameData& game = GameData::getInstance();
  // Setting the toggles runs OnToggle through their bindings wherever the
  // state changes, which applies and stores the setting.
  if (Toggle* t = toggleMusic.get()) t->setIsOn(game.isSoundOn == 1);
  if (Toggle* t = toggleSFX.get()) t->setIsOn(game.isSfxOn == 1);
  // A toggle that already had the saved state does not run OnToggle, so the music source is set
  // here in any case.
  if (AudioSource* source = music.get()) {
    if (ticked(toggleMusic))
      source->stop();
    else
      source->play();
  }
  if (AudioSource* source = buttonSound.get()) source->gameObject().setActive(!ticked(toggleSFX));
  // An additive load keeps the main menu in place. goToLevelSelection asks ScreenChanges for the
  // panel when it is needed, as this field may still be empty then.
  if (!all_level) Engine::current().loadScene("LevelMenu", LoadMode::Additive);
}

void PanelMain::playButtonSound() {
  if (AudioSource* source = buttonSound.get()) source->playOneShot(sound1);
}

// One handler serves the menu's buttons, chosen by name; an unknown name does nothing. Presses are
// dropped whenever ScreenChanges does not accept them.
void PanelMain::OnClick(const std::string& name) {
  if (!ScreenChanges::get().acceptsPresses()) return;
  GameManager& service = GameManager::getInstance();
  if (name == "btnStart") {
    // The back-key handler leaves with the main menu; level selection's back
    // arrow brings a new one. Buttons that keep the main menu on screen
    // (shop, leaderboard, store pages) keep it, so the back key still opens
    // the exit dialog once their panel has closed.
    if (ExitManager* handler = Engine::current().findObjectOfType<ExitManager>())
      Engine::current().destroy(handler->gameObject());
    goToLevelSelection();
  } else if (name == "btnMore") {
    service.playSfx("click");
    Application::openUrl(Const::developerAppsPage());
  } else if (name == "btnReview") {
    service.playSfx("click");
    Application::openUrl(Const::reviewPage());
  } else if (name == "btnShop") {
    service.playSfx("click");
    if (GameObject* shop = panelShop.get()) shop->setActive(true);
  } else if (name == "btnGC") {
    service.playSfx("click");
    service.ShowLeaderboard();
  }
}

void PanelMain::goToLevelSelection() {
  PanelMain* current = instance.get();
  if (current && ticked(current->toggleSFX)) GameManager::getInstance().playSfx("sound1");
  if (!ticked(toggleSFX)) playButtonSound();
  ScreenChanges& screens = ScreenChanges::get();
  // Both panels are checked before the slide begins. If beginSlide came first, a missing panel
  // would return with the slide begun and no tween to call endSlide.
  GameObject* levelPanel = screens.panel(Screen::LevelSelection);
  all_level = menus::refTo(levelPanel);
  GameObject* menuPanel = all_mainMenu.get();
  if (!levelPanel || !menuPanel) {
    log::error("main menu: the level selection screen is not loaded");
    return;
  }
  // A refused slide returns before the lock is set or a panel is moved.
  if (!screens.beginSlide(Screen::MainMenu, Screen::LevelSelection)) return;
  GameData::getInstance().isLock = true;
  // The level screen is refreshed before it moves in, so the slide already shows current progress.
  if (GameObject* holder = levelPanel->parent())
    if (LevelMenu* levels = holder->getComponent<LevelMenu>()) levels->refreshLevel();
  // With a width of 800, the level panel goes to x = 0 and the menu to x = -800. Each panel keeps
  // its own height.
  const Vec3 p1{0, levelPanel->localPosition().y, 0};
  const Vec3 p2{-moveX, menuPanel->localPosition().y, 0};
  // Both tweens take one second with the same easing, so the end of this one stands for both. The
  // callback captures nothing and does not depend on this menu still existing.
  Engine::current().tweens().moveLocal(*levelPanel, p1, 1).ease(Ease::OutBounce).onComplete([] {
    GameData::getInstance().currentScene = 1;
    ScreenChanges::get().endSlide();
  });
  Engine::current().tweens().moveLocal(*menuPanel, p2, 1).ease(Ease::OutBounce);
}

// The name only selects the setting; the new state is read from the toggle itself. The value is
// written to GameData and then to the preference store, so the running game and the next start
// agree.
void PanelMain::OnToggle(const std::string& name) {
  GameData& game = GameData::getInstance();
  GameManager& service = GameManager::getInstance();
  PreferenceStore& store = prefs();
  if (name == "ToggleMusic") {
    const bool on = ticked(toggleMusic);
    game.isSoundOn = on ? 1 : 0;
    // The menu's own source plays the background loop; the service's loop
    // is only a fallback, so the loop never plays twice over itself.
    if (on) {
      // Muting stops both possible players, since either the menu's source or the service's
      // fallback may be running.
      if (AudioSource* source = music.get()) source->stop();
      service.stopBGMusic();
    } else if (AudioSource* source = music.get()) {
      source->play();
    } else {
      service.playMusic("bgmusic", false);
    }
    store.setInt(StoredKeys::sound, game.isSoundOn);
  } else if (name == "ToggleSfx") {
    const bool on = ticked(toggleSFX);
    game.isSfxOn = on ? 1 : 0;
    // Ticking mutes, so effects that are still sounding are cut off at once.
    if (on) service.stopAllSFX();
    store.setInt(StoredKeys::sfx, game.isSfxOn);
    // The first run can come from start applying the saved setting, so it makes no sound and only
    // sets the flag. Later runs play the sound.
    if (sfxInited) {
      service.playSfx("sound1");
      log::info("AUDIOS");
    }
    sfxInited = true;
  }
}

// The mask stays black and only its opacity changes: 1 hides the menu, 0 shows it fully.
void PanelMain::OnUpdateTween(float value) {
  if (Image* image = mask.get()) image->color = {0, 0, 0, value};
}

// The fade's callbacks hold a Ref to the menu, so one that fires after the menu is gone does
// nothing.
void PanelMain::fadeOut() {
  Ref<PanelMain> self = refAs<PanelMain>();
  ScreenFade::fromBlack(
      *this, mask.get(), ScreenFade::Clock::Game,
      [self](float v) {
        if (PanelMain* s = self.get()) s->OnUpdateTween(v);
      },
      [self] {
        if (PanelMain* s = self.get()) s->fadeOutOver();
      });
}

// Switches the mask off once it is clear, so no invisible image stays over the menu.
void PanelMain::fadeOutOver() {
  if (Image* image = mask.get()) image->gameObject().setActive(false);
}

void PanelMain::fadeIn(const std::string& sceneName) {
  Ref<PanelMain> self = refAs<PanelMain>();
  ScreenFade::toScene(
      *this, Screen::MainMenu, mask.get(), sceneName, ScreenFade::Clock::Game,
      [self](float v) {
        if (PanelMain* s = self.get()) s->OnUpdateTween(v);
      },
      [self, sceneName] {
        // The scene name is captured by value because this runs after fadeIn has returned, when
        // the caller's string may be gone.
        if (PanelMain* s = self.get()) s->fadeInOver(sceneName);
      });
}

void PanelMain::fadeInOver(const std::string& sceneName) { Engine::current().loadScene(sceneName); }

void PanelMain::options() {
  if (ScreenChanges::get().changing()) return;
  // The editor's entry in the scene list may be there before its scene file.
  const auto& list = Engine::current().sceneList();
  // Index 6 needs a list of at least seven scenes; a shorter list gives an empty name, which is
  // refused below like a scene file that cannot be loaded.
  const std::string name = size_t(kEditorBuildIndex) < list.size() ? list[kEditorBuildIndex] : std::string();
  if (name.empty() || !Resources::loadJson("scenes/" + name)) {
    log::error("the level editor (build index {}) is not part of this build", kEditorBuildIndex);
    return;
  }
  Engine::current().loadScene(kEditorBuildIndex);
}

// A new RatingDialog is built for each call, so nothing may be kept in it between calls; lasting
// state belongs in the members passed here.
RatingDialog PanelMain::rating() { return RatingDialog(rateapp, starts, ratedStar); }

void PanelMain::hideStars(size_t from, size_t to) { rating().hideStars(from, to); }

void PanelMain::Back() {
  hideStars(0, 4);
  if (GameObject* shown = Exitanim.get()) shown->setActive(true);
}

void PanelMain::Yes() { RatingDialog::openStorePage(); }
void PanelMain::RateTheGame() { Yes(); }

// This choice leaves the application, while Yes opens the store page and keeps it running.
void PanelMain::No() {
  Application::quit();
  playButtonSound();
}

void PanelMain::rate() {
  rating().show(true);
  if (!ticked(toggleSFX)) playButtonSound();
}

void PanelMain::close() { rating().show(false); }
void PanelMain::NoDontRateThisGame() { close(); }

void PanelMain::RateGame(int stars) { rating().rate(stars); }

// close only hides the dialog; this one also clears the stars.
void PanelMain::Rateclose() {
  close();
  rating().clearStars();
}

void PanelMain::Moreapp() {
  if (!ticked(toggleSFX)) playButtonSound();
  Application::openUrl(Const::developerPage());
}

// The rating decides the ending. 5 or more opens the store page and quits; 3 shows the thanks and
// quits a second later; 0 keeps the dialog open with a notice for three seconds; a negative value
// opens the feedback page.
void PanelMain::Submit() {
  const RatingDialog dialog = rating();
  // Objects that are not assigned or no longer exist are skipped.
  auto show = [](const Ref<GameObject>& o, bool on) {
    if (GameObject* object = o.get()) object->setActive(on);
  };
  if (ratedStar >= 5) {
    // The outcome is stored before the quit request, so it is not left to code that runs during
    // shutdown.
    RatingDialog::storeSentToStore();
    dialog.show(false);
    RatingDialog::openStorePage();
    Application::quit();
    log::info("quit");
    dialog.hideStars(0, 5);
    ratedStar = 0;
  } else if (ratedStar == 0) {
    log::info("zero");
    RatingDialog::storeRated();
    dialog.show(true);
    log::info("zero1");
    show(tost, true);
    startRoutine(hideToast());
  } else if (ratedStar > 0) {
    log::info("zero");
    RatingDialog::storeRated();
    dialog.show(false);
    log::info("zero1");
    show(thanks, true);
    startRoutine(thankAndQuit());
  } else {
    log::info("Move rate page");
    dialog.show(false);
    show(feedBack_Page, true);
    dialog.clearStars();
  }
}

// The wait suspends only this routine, so the menu keeps running. The notice is looked up after
// the wait, as it may have gone by then.
Routine PanelMain::hideToast() {
  co_await WaitForSeconds{3.0f};
  if (GameObject* notice = tost.get()) notice->setActive(false);
  log::info("TOSTFALSE");
}

// Quitting from the routine, after the wait, gives the player a second to see the thanks.
Routine PanelMain::thankAndQuit() {
  co_await WaitForSeconds{1.0f};
  if (GameObject* notice = thanks.get()) notice->setActive(false);
  Application::quit();
  log::info("hhhh");
}

// The strings are the names by which fields and operations are reached from outside the class, so
// they must stay in step with whatever refers to them. Members such as moveX, corners and
// ratedStar are not registered because they are worked out at run time.
void registerPanelMain() {
  platform::registerType<PanelMain>("PanelMain", [](auto& t) {
    t.field("Exitanim", &PanelMain::Exitanim);
    t.field("toggleMusic", &PanelMain::toggleMusic);
    t.field("toggleSFX", &PanelMain::toggleSFX);
    t.field("mask", &PanelMain::mask);
    t.field("rateapp", &PanelMain::rateapp);
    t.field("feedBack_Page", &PanelMain::feedBack_Page);
    t.field("sound1", &PanelMain::sound1);
    t.field("music", &PanelMain::music);
    t.field("buttonSound", &PanelMain::buttonSound);
    t.field("mExitManager", &PanelMain::mExitManager);
    t.field("all_level", &PanelMain::all_level);
    t.field("panelShop", &PanelMain::panelShop);
    t.field("starts", &PanelMain::starts);
    t.field("tost", &PanelMain::tost);
    t.field("thanks", &PanelMain::thanks);
    t.op("OnClick", &PanelMain::OnClick);
    t.op("OnToggle", &PanelMain::OnToggle);
    t.op("fadeIn", &PanelMain::fadeIn);
    t.op("fadeOut", &PanelMain::fadeOut);
    t.op("options", &PanelMain::options);
    t.op("Back", &PanelMain::Back);
    t.op("Yes", &PanelMain::Yes);
    t.op("RateTheGame", &PanelMain::RateTheGame);
    t.op("No", &PanelMain::No);
    t.op("rate", &PanelMain::rate);
    t.op("close", &PanelMain::close);
    t.op("NoDontRateThisGame", &PanelMain::NoDontRateThisGame);
    t.op("RateGame", &PanelMain::RateGame);
    t.op("Rateclose", &PanelMain::Rateclose);
    t.op("Moreapp", &PanelMain::Moreapp);
    t.op("Submit", &PanelMain::Submit);
  });
}
