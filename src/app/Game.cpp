#include "Game.h"

#include "CommandLine.h"
#include "ProgramInfo.h"
#include "ScriptDriver.h"
#include "WindowPlacement.h"

#include "platform/InputState.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "scene/OpenPanels.h"
#include "state/Datas.h"
#include "state/LevelPreparer.h"
#include "state/GameData.h"
#include "puzzle/DailyPuzzle.h"
#include "state/MadeLevels.h"
#include "state/ScreenChanges.h"
#include "platform/Services.h"
#include "platform/components/Rigidbody2D.h"
#include "platform/resources/Resources.h"
#include "platform/store/DataDir.h"
#include "platform/store/InstanceLock.h"
#include "platform/store/PreferenceStore.h"
#include "services/AdNetworks.h"
#include "services/AdvertScreen.h"
#include "services/LocalServices.h"
#include "services/Localization.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <iostream>

using namespace platform;

namespace {

// A still screen's longest sleep: behaviours that watch something in their
// per-frame hook (the day of the daily puzzle, the hint stock's label) see
// it within a second.
constexpr double kLongestIdleWait = 1.0;
constexpr double kFrameSeconds = 1.0 / 60;

std::vector<std::string> readSceneList() {
  std::vector<std::string> names;
  const auto list = Resources::loadJson("scenes/list");
  if (!list) return names;
  const Json scenes = (*list)["scenes"];
  // A null entry keeps its build index free: an empty name, never loaded.
  for (size_t i = 0; i < scenes.count(); ++i) names.push_back(scenes[i].isString() ? scenes[i].asText() : "");
  return names;
}

// The levels of the current difficulty: the records of its pack, at most
// the difficulty's level count.
int levelCount() {
  std::vector<std::string> lines = Datas().getData("slidora");
  while (!lines.empty() && lines.back().find_first_not_of(" \t\r") == std::string::npos) lines.pop_back();
  return std::min(int(lines.size()), int(GameData::totalLevel[size_t(GameData::difficulty)]));
}

}  // namespace

bool Game::start(const Options& options) {
  options_ = options;
  if (options.difficulty) GameData::difficulty = *options.difficulty;
  if (options.today) MadeLevels::setToday(*puzzle::parseDate(*options.today));
  if (options.level) {
    // Only levels the pack holds: a number past its last record would lay
    // out whatever follows it (an empty trailing line, an empty board).
    // Checked before anything opens, so a refused run leaves no trace.
    const int count = levelCount();
    if ((*options.level < 1 || *options.level > count) && options.fallBackOnBadValues) {
      std::cerr << "[warning] level " << *options.level
                << " ignored: " << levelRangeMessage(count, GameData::difficulty) << "\n";
    } else if (*options.level < 1 || *options.level > count) {
      std::cerr << levelRangeMessage(count, GameData::difficulty) << "\n";
      return false;
    } else {
      GameData::getInstance().cLevel = *options.level - 1;
    }
  }
  // Headless runs are scripted: their output is read by tests and people
  // running them, who want each step. So is the browser's console, which is
  // the page's own (its end-to-end test waits for the game's lines there).
#ifdef __EMSCRIPTEN__
  log::showOnConsole(spdlog::level::info);
#else
  if (options.headless) log::showOnConsole(spdlog::level::info);
#endif
  const DataDir::Prepared dataFolder = DataDir::prepare(options.dataDir);
  const std::filesystem::path& dataDir = dataFolder.path;
#ifndef __EMSCRIPTEN__
  // Before anything is written there: a second copy on the same folder would
  // write its stale progress over the first one's.
  instanceLock_ = InstanceLock::acquire(dataDir);
  if (instanceLock_->outcome() == InstanceLock::Outcome::Refused) {
    const auto& holder = instanceLock_->holder();
    std::cerr << "Slidora is already running on the data directory " << dataDir.string()
              << (holder ? " (process " + std::to_string(*holder) + ")" : std::string(" (another process)"))
              << "; only one copy may use it at a time.\n";
    startFailureCode_ = kAlreadyRunning;
    return false;
  }
#endif
  DataDir::report(dataFolder);
#ifndef __EMSCRIPTEN__
  // In the browser the console is the log, and the data folder, which is
  // copied to persistent storage after each change, holds only the store.
  log::openFile(dataDir);
#endif
  log::info("slidora starting; data in {}, resources in {}", dataDir.string(), Resources::root().string());
#ifndef __EMSCRIPTEN__
  if (instanceLock_->outcome() == InstanceLock::Outcome::Unlocked)
    log::warn("running without the one-copy lock: {}", instanceLock_->reason());
#endif
  PreferenceStore::openShared(dataDir);
  services::LocalServices::setDataDirectory(dataDir);
  services::LocalServices::setAdvertsOverride(options.adverts == "always"  ? services::AdvertsOverride::Always
                                              : options.adverts == "never" ? services::AdvertsOverride::Never
                                                                           : services::AdvertsOverride::Settings);
  services::LocalServices::setLeaderboardOffline(options.leaderboardOffline);
#ifdef __EMSCRIPTEN__
  // The page keeps the game's language for its own loading text, which it
  // shows on the next visit before the game (and its store) has loaded.
  Localization::watchLanguage([](const std::string& name) {
    EM_ASM(
        {
          if (Module['slidoraLanguage']) Module['slidoraLanguage'](UTF8ToString($0));
        },
        name.c_str());
  });
#endif

  if (options.headless) {
    display_ = render::Display::createHeadless();
  } else {
    render::WindowOptions window = WindowPlacement::restore();
    window.applicationId = SLIDORA_APP_ID;
    display_ = render::Display::createWindow(window);
    if (!display_) {
      std::cerr << "Slidora could not open its window: no display was found.\n"
                   "Run it on a desktop (or under Xvfb), or use --headless for scripted runs.\n";
      return false;
    }
  }
  if (!display_) return false;
  mixer_ = audio::Mixer::create(options.headless);
  Services::display = display_.get();
  Services::mixer = mixer_.get();

  std::unique_ptr<Clock> clock;
  if (options.headless) {
    clock = std::make_unique<FixedStepClock>(1.0 / 60.0);
  } else {
    auto wall = std::make_unique<WallClock>();
    wallClock_ = wall.get();
    clock = std::move(wall);
  }
  engine_ = std::make_unique<Engine>(std::move(clock));
  presenter_ = std::make_unique<Presenter>(*display_);
  engine_->hooks().deliverInput = [this](std::vector<InputEvent>& events) {
    // While screens change, a press on them is refused: it would act on a
    // screen that is leaving or not yet there. Releases and drags still
    // arrive, so a drag begun before the change ends as usual; a full-screen
    // advert shown meanwhile (the change waits for it) takes its presses.
    if (ScreenChanges::get().changing() && !services::AdvertScreen::isOpen())
      std::erase_if(events, [](const InputEvent& e) {
        return e.type == InputEvent::Type::Pointer && e.pointer.phase == PointerPhase::Down;
      });
    // A screen that sits aside is not there for the player: a press on it
    // (a window's letterbox bar lies over the screens beside the canvas) is
    // refused like one on nothing.
    if (ScreenChanges::get().anyAside())
      std::erase_if(events, [](const InputEvent& e) {
        return e.type == InputEvent::Type::Pointer && e.pointer.phase == PointerPhase::Down &&
               !ScreenChanges::get().pressReaches(PointerRouter::hitTest(e.pointer.screen));
      });
    router_.deliver(events);
  };
  // The back key closes the panel on top before anything acts on the screen.
  InputState::setBackKeyHandler(&OpenPanels::closeTop);
  engine_->hooks().draw = [this] {
    display_->setPointerCursor(router_.updateHover() ? render::PointerCursor::Hand : render::PointerCursor::Arrow);
    draw();
  };
  Physics2D::attach(*engine_);
  services::LocalServices::ensurePump();
  services::networkc::initialize();
  engine_->setSceneLoader([](const std::string& name) { return Resources::loadJson("scenes/" + name); });
  engine_->setTemplateLoader([](const std::string& path) { return Resources::loadJson(path); });

  engine_->setSceneList(readSceneList());
  if (engine_->sceneList().empty()) {
    log::error("the scene list resources/scenes/list.json is missing or empty");
    std::cerr << "Slidora's resources were not found (looked in " << Resources::root().string() << ").\n";
    return false;
  }
  std::string first = options.scene.empty() ? engine_->sceneList().front() : options.scene;
  const auto& scenes = engine_->sceneList();
  if (options.fallBackOnBadValues && std::find(scenes.begin(), scenes.end(), first) == scenes.end()) {
    log::warn("scene \"{}\" ignored: no scene of that name", first);
    first = scenes.front();
  }
  if (!engine_->loadScene(first)) {
    std::cerr << "No scene named \"" << first << "\".\n";
    return false;
  }
  // Built before the first frame, so that frame already shows it.
  engine_->loadPendingScenes();
  return true;
}

void Game::pumpEvents() {
  hadInput_ = false;
  for (const auto& e : display_->pollEvents()) {
    InputEvent event;
    switch (e.type) {
      case render::InputType::PointerDown:
      case render::InputType::PointerMove:
      case render::InputType::PointerUp:
        event.type = InputEvent::Type::Pointer;
        event.pointer.phase = e.type == render::InputType::PointerDown ? PointerPhase::Down
                              : e.type == render::InputType::PointerUp ? PointerPhase::Up
                                                                       : PointerPhase::Move;
        event.pointer.screen = e.position;
        event.pointer.mouse = e.mouse;
        break;
      case render::InputType::PointerLeft: event.type = InputEvent::Type::PointerLeft; break;
      case render::InputType::BackKey: event.type = InputEvent::Type::BackKey; break;
      case render::InputType::Quit:
#ifdef __EMSCRIPTEN__
        // SDL reports the page going away (a reload, a link) as a quit. The
        // page is leaving by itself: what the store holds is saved, and the
        // game does not answer it as the player's own quit.
        prefs().flush();
        continue;
#else
        event.type = InputEvent::Type::Quit;
        break;
#endif
      case render::InputType::Key:
        if (e.key.key == Key::F11) {
          toggleFullScreen();
          continue;
        }
        event.type = InputEvent::Type::Key;
        event.key = e.key;
        break;
      default: continue;
    }
    hadInput_ = true;
    engine_->queueInput(event);
  }
}

void Game::draw() {
  if (display_->headless() && !screenshot_ && !drawNext_) return;
  drawNext_ = false;
  presenter_->draw();
  if (screenshot_) {
    screenshotSaved_ = display_->saveScreenshot(*screenshot_);
    if (!screenshotSaved_) log::error("screenshot {} could not be written", screenshot_->string());
    screenshot_.reset();
  }
}

void Game::frame() {
  pumpEvents();
  engine_->runFrame();
  mixer_->advance(engine_->time().unscaledDeltaTime);
  display_->present();
  if (!firstFramePresented_) {
    firstFramePresented_ = true;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    log::info("first frame presented {:.1f} ms after start", ms);
  }
}

void Game::loopFrame() {
  frame();
  ++framesInRateWindow_;
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - rateWindowStart_).count();
  if (seconds >= 10) {
    log::debug("{:.1f} frames per second", framesInRateWindow_ / seconds);
    rateWindowStart_ = now;
    framesInRateWindow_ = 0;
  }
}

bool Game::idle() const {
  return !display_->headless() && !hadInput_ && !router_.holding() && !display_->frameChanged() && engine_->settled();
}

double Game::idleSleepSeconds() const {
  // The engine's timers, and the answers the local services have queued
  // (they run in a per-frame hook); at most the cap.
  return std::min({engine_->secondsUntilDue(), services::LocalServices::secondsUntilDue(), kLongestIdleWait});
}

void Game::waitBeforeNextFrame(std::chrono::steady_clock::time_point frameStart) {
  if (!idle()) {
    // Something moves: frames come at the display's rate. A present that
    // waited for the display has used the time already; a frame with nothing
    // new to show (or a renderer without vsync) waits here for the rest,
    // waking early for input.
    const double used = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    if (used < kFrameSeconds) display_->waitForEvent(kFrameSeconds - used);
  } else {
    // Nothing would change on screen: rather than draw the same picture at
    // the display's rate, sleep until input arrives or the next timer is due
    // (a label counting seconds).
    const double seconds = idleSleepSeconds();
    wallClock_->allowGap(seconds);
    display_->waitForEvent(seconds);
  }
}

int Game::run() {
  if (!options_.script.empty()) {
    ScriptDriver driver(*this);
    return finish(driver.run(options_.script));
  }
  // The frame rate goes to the log file now and then, for checking that the
  // game keeps up with the display.
  rateWindowStart_ = std::chrono::steady_clock::now();
  return host::runMainLoop(
      [this] {
#ifdef __EMSCRIPTEN__
        // The page never stops its game (see browserFrame).
        browserFrame();
        return true;
#else
        loopFrame();
        return !engine_->quitRequested();
#endif
      },
      [this](std::chrono::steady_clock::time_point frameStart) { waitBeforeNextFrame(frameStart); },
      [this] { return finish(0); });
}

void Game::toggleFullScreen() {
  if (display_->headless()) return;
  display_->setFullScreen(!display_->windowState().fullScreen);
  WindowPlacement::remember(*display_);
}

#ifdef __EMSCRIPTEN__
void Game::browserFrame() {
  loopFrame();
  if (engine_->quitRequested()) {
    // A page is not closed by its game: a frozen last frame would be all the
    // player had. What the store holds is saved, the game goes back to its
    // first screen, and the page steps back out of itself when the browser
    // has somewhere to go back to (tools/web/index.html).
    engine_->cancelQuit();
    prefs().flush();
    log::info("quit in the browser: back to the first screen");
    engine_->loadScene(engine_->sceneList().front());
    EM_ASM({
      if (Module['slidoraQuit']) Module['slidoraQuit']();
    });
    return;
  }
  if (idle() && !LevelPreparer::get().busy()) {
    // Nothing would change on screen (and no level is being made in the
    // frames): the page stops calling frames until
    // input arrives or the next timer is due (tools/web/pre.js), as the
    // desktop loop sleeps, instead of drawing the same picture at the
    // display's rate.
    const double seconds = idleSleepSeconds();
    wallClock_->allowGap(seconds);
    emscripten_pause_main_loop();
    EM_ASM({ Module['slidoraSleep']($0); }, seconds * 1000);
  }
}
#endif

int Game::finish(int code) {
  WindowPlacement::remember(*display_);
  prefs().flush();
  engine_.reset();
  mixer_->prepareForExit();
  Services::display = nullptr;
  Services::mixer = nullptr;
  log::info("slidora stopped");
  return code;
}
