/*
 * Carries the window's size and full-screen state between the preference store and the display.
 * Restoring reads them into window options, remembering writes back what changed. Both pass a size
 * through the same range check, while the full-screen flag is handled apart from it.
 */
#include "app/WindowPlacement.h"

#include "platform/Log.h"
#include "platform/store/PreferenceStore.h"
#include "state/StoredKeys.h"

namespace WindowPlacement {

namespace {
// Sizes outside these are not a window anyone left behind (a store from
// another machine, a bad write): the default size is used instead.
constexpr int kSmallest = 180;
constexpr int kLargest = 16384;
bool plausible(int w, int h) { return w >= kSmallest && h >= kSmallest && w <= kLargest && h <= kLargest; }
}  // namespace

platform::render::WindowOptions restore() {
  platform::render::WindowOptions options;
  platform::PreferenceStore& store = platform::prefs();
  const int w = store.getInt(StoredKeys::windowWidth, 0), h = store.getInt(StoredKeys::windowHeight, 0);
  if (plausible(w, h)) {
    options.width = w;
    options.height = h;
  } else if (w != 0 || h != 0) {
    // Two zeros mean no size was stored and pass silently; 800 by 0 gets the warning.
    platform::log::warn("stored window size {} x {} is not usable; opening at the default size", w, h);
  }
  options.fullScreen = store.getInt(StoredKeys::fullScreen, 0) == 1;
  return options;
}

void remember(const platform::render::Display& display) {
  if (display.headless()) return;
  const platform::render::WindowState state = display.windowState();
  platform::PreferenceStore& store = platform::prefs();
  // An implausible size leaves the stored one in place, and the full-screen flag below is still
  // brought up to date.
  if (plausible(state.width, state.height)) {
    if (store.getInt(StoredKeys::windowWidth, 0) != state.width) store.setInt(StoredKeys::windowWidth, state.width);
    if (store.getInt(StoredKeys::windowHeight, 0) != state.height) store.setInt(StoredKeys::windowHeight, state.height);
  }
  const int full = state.fullScreen ? 1 : 0;
  if (store.getInt(StoredKeys::fullScreen, 0) != full) store.setInt(StoredKeys::fullScreen, full);
}

}  // namespace WindowPlacement
