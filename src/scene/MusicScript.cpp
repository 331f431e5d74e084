#include "scene/MusicScript.h"

#include "state/LevelPreparer.h"

#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/components/Button.h"
#include "services/AdvertScreen.h"
#include "state/GameData.h"
#include "manager/GameManager.h"
#include "state/ScreenChanges.h"

using namespace platform;

AudioSource* musicScript::PlayAudioClip(const std::string& clip, bool isloop) {
  if (clip.empty() || !AudioSource::clipExists(clip)) return nullptr;
  if (isloop) {
    for (AudioSource* source : gameObject().getComponentsInChildren<AudioSource>(true)) {
      if (source->clip == clip) {
        source->play();
        return source;
      }
    }
  }
  AudioSource& source = gameObject().addComponent<AudioSource>();
  source.clip = clip;
  source.minDistance = 1;
  source.maxDistance = 50;
  source.rolloffMode = RolloffMode::Linear;
  source.loop = isloop;
  source.play();
  if (!isloop) asgroups.push_back(source.refAs<AudioSource>());
  return &source;
}

void musicScript::start() {
  if (loaded) return;
  host_ = true;
  Engine& engine = Engine::current();
  const Scene* scene = gameObject().scene();  // before it moves to the surviving objects
  const bool firstScene = !scene || scene->buildIndex() == 0;
  const std::string sceneName = scene ? scene->name() : std::string();
  engine.dontDestroyOnLoad(gameObject());
  // Only the first scene of the build (the loading screen) brings the main
  // menu up behind itself; a run started at another scene (--scene Game)
  // keeps that screen on its own.
  if (!firstScene) {
    log::info("started at scene \"{}\"; the main menu is not loaded behind it", sceneName);
  } else if (engine.isInSceneList(kMainMenuScene)) {
    engine.loadSceneAsync(kMainMenuScene, LoadMode::Additive);
  } else {
    log::info("the main menu is not part of this build; staying on the current screen");
  }
  loaded = true;
  asgroups.clear();
  startRoutine(recycling());
  startRoutine(tick());
}

void musicScript::recycle() {
  if (asgroups.size() <= 30) return;
  for (int i = 0; i < 15 && !asgroups.empty(); ++i) {
    if (AudioSource* oldest = asgroups.front().get()) {
      oldest->stop();  // stops at once, finished or not
      Engine::current().destroy(*oldest);
    }
    asgroups.erase(asgroups.begin());
  }
}

Routine musicScript::recycling() {
  for (;;) {
    // Only a sound played in some frame can give the check work, so with
    // nothing over the bound the check waits for a frame that runs anyway
    // rather than waking a still screen ten times a second. Should a frame
    // pass the bound and the loop then sleep, the oldest sources (long
    // finished by then) go on the next frame.
    if (asgroups.size() > 30)
      co_await WaitForSeconds{0.1f};
    else
      co_await WaitForSecondsQuietly{0.1f};
    recycle();
  }
}

Routine musicScript::tick() {
  for (;;) {
    // A cool-down at 0 has nothing to count, and only a frame (an advert's
    // end) can set it: until then the count waits for a frame that runs
    // anyway, so a still screen is not woken by it each second.
    if (nTick > 0)
      co_await WaitForSeconds{1.0f};
    else
      co_await WaitForSecondsQuietly{1.0f};
    if (nTick > 0) --nTick;
  }
}

void musicScript::update() {
  if (host_ && InputState::backKeyDown()) onBackKey();
  // The browser has no worker thread: daily and endless levels are prepared
  // in slices of the frames of the audio host, which lives through every scene.
  if (host_) LevelPreparer::get().pump();
}

void musicScript::onBackKey() {
  // A full-screen advert owns the back key while it is shown: the key closes
  // it once it may be closed, and the screen behind stays as it is, paused.
  if (services::AdvertScreen* advert = services::AdvertScreen::current()) {
    advert->close();
    return;
  }
  Engine& engine = Engine::current();
  engine.setTimeScale(1);
  Scene* scene = engine.activeScene();
  const std::string name = scene ? scene->name() : std::string();
  log::info("{}", name);
  // With the three screens loaded together the main menu's scene stays the
  // active one, whichever screen is shown; there the back key does what the
  // shown screen's own back control does (slide back one screen).
  if (name == "MainMenu" && pressShownScreensBack()) return;
  if (name == "Game") {
    GameManager::getInstance().stopAllSFX();
    engine.loadScene("LevelMenu");
  } else if (name == "LevelMenu") {
    GameManager::getInstance().stopAllSFX();
    engine.loadScene("MainMenu");
  } else if (name == "MainMenu") {
    if (GameObject* fade = engine.find("PanelFade")) engine.sendMessage(*fade, "exit");
  }
}

bool musicScript::pressShownScreensBack() {
  const ScreenChanges& screens = ScreenChanges::get();
  // While screens change the key is ignored like a tap; after the change
  // it acts on the screen then shown.
  if (screens.changing()) return true;
  const Screen shown = screens.shown();
  const char* control = shown == Screen::Game ? "btnLevels" : shown == Screen::LevelSelection ? "btnBack" : nullptr;
  if (!control) return false;
  // While a panel or a slide within the screen holds the input lock, the key is ignored like a tap.
  if (!screens.acceptsPresses()) return true;
  GameObject* panel = screens.panel(shown);
  GameObject* object = panel ? panel->findChild(control) : nullptr;
  Button* button = object ? object->getComponent<Button>() : nullptr;
  if (!button) return false;
  button->click();
  return true;
}

void AudioPauseToggle::mute1() {
  if (!active) return;
  AudioSource::setPaused(true);
  active = false;
  if (GameObject* m = mute.get()) m->setActive(true);
  if (GameObject* u = unmute.get()) u->setActive(false);
}

void AudioPauseToggle::unmute2() {
  if (active) return;
  AudioSource::setPaused(false);
  active = true;
  if (GameObject* m = mute.get()) m->setActive(false);
  if (GameObject* u = unmute.get()) u->setActive(true);
}

void music::close1() { Engine::current().loadScene(5); }

void registerMusicScript() {
  platform::registerType<musicScript>("musicScript");
  platform::registerType<::audio>("audio", [](auto& t) {
    t.field("mute", &::audio::mute);
    t.field("unmute", &::audio::unmute);
    t.op("mute1", &::audio::mute1);
    t.op("unmute2", &::audio::unmute2);
  });
  platform::registerType<music>("music", [](auto& t) {
    t.field("mute", &music::mute);
    t.field("unmute", &music::unmute);
    t.op("mute1", &music::mute1);
    t.op("unmute2", &music::unmute2);
    t.op("close1", &music::close1);
  });
}
