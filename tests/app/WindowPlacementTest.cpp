// The window opens as it was left: a stored size is used only when a window
// could have had it, and full screen only when it was on.
#include <gtest/gtest.h>

#include "app/WindowPlacement.h"
#include "platform/store/PreferenceStore.h"
#include "state/StoredKeys.h"

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

TEST(WindowPlacement, RestoresOnlyASizeAWindowCouldHave) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("slidora-window-" + std::to_string(::getpid()));
  const struct {
    std::optional<int> width, height, full;
    int expectWidth, expectHeight;
    bool expectFull;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, 0, 0, false},  // a first start: the default size
      {600, 700, 0, 600, 700, false},
      {405, 720, 1, 405, 720, true},
      {180, 180, std::nullopt, 180, 180, false},  // the smallest window
      {179, 700, 0, 0, 0, false},                 // narrower than any window
      {600, 20000, 0, 0, 0, false},               // taller than any screen
      {-5, 700, 2, 0, 0, false},                  // a damaged store: only 1 is full screen
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width.value_or(-1)) + " x " + std::to_string(c.height.value_or(-1)));
    const std::filesystem::path data = folder / std::to_string(++run);  // a store of its own
    std::filesystem::create_directories(data);
    platform::PreferenceStore::openShared(data);
    platform::PreferenceStore& store = platform::prefs();
    if (c.width) store.setInt(StoredKeys::windowWidth, *c.width);
    if (c.height) store.setInt(StoredKeys::windowHeight, *c.height);
    if (c.full) store.setInt(StoredKeys::fullScreen, *c.full);
    const auto options = WindowPlacement::restore();
    EXPECT_EQ(options.width, c.expectWidth);
    EXPECT_EQ(options.height, c.expectHeight);
    EXPECT_EQ(options.fullScreen, c.expectFull);
    platform::PreferenceStore::closeShared();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
