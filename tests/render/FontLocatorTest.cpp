/*
 * Checks how the font search treats the SLIDORA_FONT variable, by comparing its results with a
 * search made before the variable is changed. Each override lives in its own block, so the first
 * is undone before the second begins.
 */
#include "platform/render/FontLocator.h"

#include "Fixtures.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

using platform::render::locateFonts;

namespace {

// Sets SLIDORA_FONT for one scope and puts back what was there.
class FontOverride {
 public:
  explicit FontOverride(const std::string& value) {
    // Copies the text now, because setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("SLIDORA_FONT")) previous_ = old;
    setenv("SLIDORA_FONT", value.c_str(), 1);
  }
  ~FontOverride() {
    // An unset variable is removed again instead of being left as an empty string.
    if (previous_)
      setenv("SLIDORA_FONT", previous_->c_str(), 1);
    else
      unsetenv("SLIDORA_FONT");
  }

 private:
  std::optional<std::string> previous_;
};

}  // namespace

TEST(FontLocator, TheOverrideWinsAndABadOneFallsBackToASystemFont) {
  const auto system = locateFonts();
  if (!system) GTEST_SKIP() << "no fonts on this machine";
  {
    const auto chosen = fixtures::writeBytes("chosen.ttf", "not checked here");
    FontOverride override(chosen.string());
    const auto found = locateFonts();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->regular, chosen);
    EXPECT_TRUE(found->bold.empty());
  }
  {
    FontOverride override((fixtures::scratch() / "absent.ttf").string());
    // Only log lines recorded after this mark count as evidence of the fallback.
    const size_t mark = platform::log::recordedCount();
    const auto found = locateFonts();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->regular, system->regular);
    EXPECT_TRUE(platform::log::recordedContains("SLIDORA_FONT", mark));
  }
}
