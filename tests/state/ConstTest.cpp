/*
 * Checks the fixed constants and the deployment values that Const takes from the settings
 * resource. Apart from the fixed values, the tests follow one order: put a settings.json in place,
 * call reloadSettings, then read the accessors. Bad input must give empty strings and 0 along with
 * a log line, and the review page is derived from several settings together.
 */
#include "state/Const.h"

#include "platform/resources/Resources.h"

#include "StateFixture.h"

#include <gtest/gtest.h>

namespace {

class ConstTest : public state_test::StateFixture {
 protected:
  // The reload comes after the base teardown, so it reads the settings in force then.
  void TearDown() override {
    StateFixture::TearDown();
    Const::reloadSettings();  // leave the settings of the resource root in use
  }
};

TEST_F(ConstTest, FixedValues) {
  EXPECT_EQ(Const::deviceType, "");
  // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(Const::IPAD, "ipad");
  EXPECT_STREQ(Const::IPHONE, "iphone");
  EXPECT_STREQ(Const::IPHONE5, "iphone5");
  EXPECT_FALSE(Const::IS_PC);
  EXPECT_EQ(Const::Gravity, 10);
}

TEST_F(ConstTest, DeploymentSettingsComeFromTheSettingsResource) {
  writeResourceFile("settings.json",
                    R"({"LEADER_BOARD_ID":"board.7","appid":123456,"wp8ID":"wp-1","AndroidBuddleId":"org.x"})");
  Const::reloadSettings();
  EXPECT_EQ(Const::LEADER_BOARD_ID(), "board.7");
  EXPECT_EQ(Const::appid(), 123456);
  EXPECT_EQ(Const::wp8ID(), "wp-1");
  EXPECT_EQ(Const::AndroidBuddleId(), "org.x");
}

TEST_F(ConstTest, MissingOrWrongSettingsGiveDefaultsAndWarnings) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no settings file at all
    const char* logged;
  };
  // The number in quotes, "123", is not converted: appid stays 0 and a warning is logged.
  const std::vector<Case> cases = {
      {"no file", nullptr, "deployment settings \"settings\" are missing"},
      {"not an object", "[1,2]", "deployment settings \"settings\" are missing or not an object"},
      {"malformed", "{\"appid\":", "deployment settings"},
      {"wrong types", R"({"LEADER_BOARD_ID":7,"appid":"123","wp8ID":null,"AndroidBuddleId":[]})",
       "setting \"appid\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing a file that is not there is no error, so this also works when none was written.
    std::filesystem::remove(folder_.path() / "resources" / "settings.json");
    if (c.file) writeResourceFile("settings.json", c.file);
    // Counted per case, since an earlier case's "deployment settings" line would otherwise satisfy
    // the malformed one.
    const size_t from = platform::log::recordedCount();
    Const::reloadSettings();
    EXPECT_TRUE(loggedSince(from, c.logged));
    EXPECT_EQ(Const::LEADER_BOARD_ID(), "");
    EXPECT_EQ(Const::appid(), 0);
    EXPECT_EQ(Const::wp8ID(), "");
    EXPECT_EQ(Const::AndroidBuddleId(), "");
  }
}

// The review button's page: the review page of the app when the deployment
// has its app id, else the game's store page rather than a page for id 0.
TEST_F(ConstTest, TheReviewPageNeedsAnAppIdAndIsTheStorePageWithout) {
  const struct {
    const char* what;
    const char* file;
    const char* page;
  } cases[] = {
      {"an app id", R"({"appid":123456,"reviewPagePrefix":"https://r/id","storePage":"https://s"})",
       "https://r/id123456"},
      {"no app id yet", R"({"appid":0,"reviewPagePrefix":"https://r/id","storePage":"https://s"})", "https://s"},
      {"a negative app id", R"({"appid":-5,"reviewPagePrefix":"https://r/id","storePage":"https://s"})", "https://s"},
      {"no prefix", R"({"appid":123456,"storePage":"https://s"})", "https://s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeResourceFile("settings.json", c.file);
    Const::reloadSettings();
    EXPECT_EQ(Const::reviewPage(), c.page);
  }
}

TEST_F(ConstTest, TheRepositorysSettingsFileIsComplete) {
  platform::Resources::setRoot(std::filesystem::path(SLIDORA_SOURCE_DIR) / "resources");
  const size_t from = platform::log::recordedCount();
  Const::reloadSettings();
  // The bare word matches both kinds of warning tested above, for the whole file and for a single
  // value.
  EXPECT_FALSE(loggedSince(from, "setting"));
  EXPECT_FALSE(Const::LEADER_BOARD_ID().empty());
  EXPECT_FALSE(Const::AndroidBuddleId().empty());
}

}  // namespace
