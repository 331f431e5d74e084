#include "platform/Host.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::host {

#ifdef __EMSCRIPTEN__

bool threadsAvailable() { return false; }

void syncStorage() {
  EM_ASM({
    if (Module.slidoraPersist) Module.slidoraPersist();
  });
}

namespace {
struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
};
}  // namespace

int runMainLoop(std::function<bool()> frame, std::function<void(std::chrono::steady_clock::time_point)>,
                std::function<int()> finish) {
  // Lives as long as the page: the browser calls it until it stops.
  static Loop loop;
  loop = {std::move(frame), std::move(finish)};
  // With simulate_infinite_loop set, this call does not return: the caller's
  // stack, and the game in it, stay as they are between the page's calls.
  emscripten_set_main_loop_arg(
      [](void* data) {
        Loop& current = *static_cast<Loop*>(data);
        if (current.frame()) return;
        emscripten_cancel_main_loop();
        current.finish();
      },
      &loop, 0, true);
  return 0;
}

#else

bool threadsAvailable() { return true; }

void syncStorage() {}

int runMainLoop(std::function<bool()> frame, std::function<void(std::chrono::steady_clock::time_point)> pace,
                std::function<int()> finish) {
  for (;;) {
    const auto frameStart = std::chrono::steady_clock::now();
    if (!frame()) break;
    pace(frameStart);
  }
  return finish();
}

#endif

}  // namespace platform::host
