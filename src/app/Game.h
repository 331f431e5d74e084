#pragma once
// The running game: the engine with its display, mixer, store and resources,
// and the loop that runs frames until the player quits.
#include "Options.h"

#include "platform/Engine.h"
#include "platform/PointerRouter.h"
#include "platform/Presenter.h"
#include "platform/audio/Mixer.h"
#include "platform/render/Display.h"
#include "platform/store/InstanceLock.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

class Game {
 public:
  // Sets everything up; false (with a message already printed) when the game
  // cannot start, such as a window without a display.
  bool start(const Options& options);
  // The process's exit status after start() failed: 1, or kAlreadyRunning
  // when another copy holds the data directory.
  static constexpr int kAlreadyRunning = 3;
  int startFailureCode() const { return startFailureCode_; }
  // Runs frames until quit, or the script; returns the process exit code.
  // In the browser it hands the frames to the page instead and returns at
  // once, leaving the game running.
  int run();

  // One frame: input, the engine's frame, audio time, presentation.
  void frame();
  platform::Engine& engine() { return *engine_; }
  platform::render::Display& display() { return *display_; }
  // Headless runs draw only the frames someone looks at: those asked for
  // here and those of screenshots. A window draws every frame.
  void requestDrawnFrame() { drawNext_ = true; }
  // Saves a screenshot of the next drawn frame.
  void requestScreenshot(std::filesystem::path path) { screenshot_ = std::move(path); }
  bool lastScreenshotSaved() const { return screenshotSaved_; }
  const Options& options() const { return options_; }
  // Saves what is left and takes the engine down, as quitting does; for a
  // caller that runs the frames itself (the explorer).
  void stop() { finish(0); }

 private:
  void draw();
  void pumpEvents();
  // F11: full screen on or off, kept for the next start.
  void toggleFullScreen();
  // One pass of the player's loop: a frame, and now and then the frame rate
  // to the log. The desktop calls it in a loop, the browser once per refresh.
  void loopFrame();
  // Saves what is left and takes the engine down; returns code.
  int finish(int code);
  // Nothing moves and the last frame put nothing new on screen.
  bool idle() const;
  // How long a still screen sleeps: until the next timer or queued answer
  // is due, at most a second.
  double idleSleepSeconds() const;
  // The desktop loop's pause after a frame: the rest of a display refresh
  // while something moves, else a sleep until input or the next due timer.
  void waitBeforeNextFrame(std::chrono::steady_clock::time_point frameStart);
#ifdef __EMSCRIPTEN__
  // The page's frame: a pass of the loop, then, when nothing moves, a pause
  // of the page's frames until input or the next due timer.
  void browserFrame();
#endif

  Options options_;
  // Held from the start to the end of the process (see InstanceLock.h).
  std::optional<platform::InstanceLock> instanceLock_;
  int startFailureCode_ = 1;
  std::unique_ptr<platform::render::Display> display_;
  std::unique_ptr<platform::audio::Mixer> mixer_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::Presenter> presenter_;
  platform::PointerRouter router_;
  std::optional<std::filesystem::path> screenshot_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  bool firstFramePresented_ = false;
  bool screenshotSaved_ = false;
  bool drawNext_ = false;
  std::chrono::steady_clock::time_point rateWindowStart_;
  int framesInRateWindow_ = 0;
  bool hadInput_ = false;                     // the last frame had input events
  platform::WallClock* wallClock_ = nullptr;  // the engine's clock with a window
};
