/*
 * Checks how language file lines are split into keys and texts, how a language becomes current,
 * and who is told when it does. The fixture writes small language files to a temporary folder and
 * makes that the resource root; components then read them through the engine. The resource root,
 * the language watcher and the recorded log are reached through static calls and so outlive a
 * single test, which is why tests set, clear or mark them. The last test reads the shipped
 * language files instead.
 */
#include "services/Localization.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/components/Label.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// When entry is false, key and text are not compared.
struct LineCase {
  const char* line;
  bool entry;
  const char* key;
  const char* text;
};

TEST(LocalizationLines, ParseByTheLanguageFileRules) {
  // The first equals sign splits the line and blanks around both parts are dropped, so "formula =
  // a = b" gives "formula" and "a = b". A backslash followed by n becomes a real line break.
  const LineCase cases[] = {
      {"btnNext=Next", true, "btnNext", "Next"},
      {"  btnNext \t=   Next level  ", true, "btnNext", "Next level"},
      {"formula = a = b", true, "formula", "a = b"},
      {"=orphan", true, "", "orphan"},
      {"key=\r", true, "key", ""},
      {"two=first\\nsecond", true, "two", "first\nsecond"},
      {"three=a\\nb\\nc", true, "three", "a\nb\nc"},
      {"# a comment without an equals sign", false, "", ""},
      {"", false, "", ""},
      {"   ", false, "", ""},
  };
  for (const auto& c : cases) {
    const auto parsed = Localization::parseLine(c.line);
    ASSERT_EQ(parsed.has_value(), c.entry) << c.line;
    // A line that is no entry leaves nothing to dereference below.
    if (!parsed) continue;
    EXPECT_EQ(parsed->first, c.key) << c.line;
    EXPECT_EQ(parsed->second, c.text) << c.line;
  }
  EXPECT_EQ(Localization::languageName("lang/pt_BR"), "pt_BR");
}

class Localizing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    root = std::filesystem::temp_directory_path() / ("slidora-lang-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "lang");
    write("lang/en.txt", "hello = Hello\nbye=Bye\n");
    write("lang/de.txt", "hello = Hallo\r\nbye=Tschuess\r\n");
    write("lang/bad.txt", "hello=Hi\nhello=Hi again\n");
    Resources::setRoot(root);
  }
  void TearDown() override {
    // The watcher may hold references to a test's local variables, so it must not stay set after
    // the test.
    Localization::watchLanguage({});
    std::filesystem::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk when this
  // returns. The folder must already exist.
  void write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

  Localization& makeLocalization(std::vector<std::string> languages) {
    GameObject& o = engine.createObject("localization");
    auto& l = o.addComponent<Localization>();
    l.languages = std::move(languages);
    return l;
  }
  Label& makeLabel(const std::string& key) {
    GameObject& o = engine.createObject("label");
    // The object stays inactive until the localizer has its key; activating it then fills in the
    // text at once, without a frame.
    o.setActive(false);
    auto& label = o.addComponent<Label>();
    o.addComponent<TextLocalizer>().key = key;
    o.setActive(true);
    return label;
  }

  std::filesystem::path root;
  Engine engine;
};

TEST_F(Localizing, FirstLookupSelectsLanguageZeroAndNotifiesLabels) {
  Localization& l = makeLocalization({"lang/en", "lang/de"});
  int notified = 0;
  l.addOnLocalize([&] { ++notified; });
  EXPECT_EQ(l.GetString("hello"), "Hello");
  EXPECT_EQ(notified, 1);
  // A missing key comes back as itself and notifies nobody, so the count is still 1 here.
  EXPECT_EQ(l.GetString("missing key"), "missing key");
  l.SetLanguage(0);  // the same language again still notifies
  EXPECT_EQ(notified, 2);
  l.SetLanguage(1);
  EXPECT_EQ(l.GetString("hello"), "Hallo");
  EXPECT_EQ(l.GetString("bye"), "Tschuess");  // CR LF line ends read the same
  l.SetLanguage(2);                           // no such language: nothing changes, nobody is told
  EXPECT_EQ(notified, 3);
  EXPECT_EQ(l.GetString("hello"), "Hallo");
}

TEST_F(Localizing, LabelsFollowTheLanguageAndUnknownKeysShowThemselves) {
  Localization& l = makeLocalization({"lang/en", "lang/de"});
  Label& hello = makeLabel("hello");
  Label& unknown = makeLabel("no.such.key");
  EXPECT_EQ(hello.text, "Hello");
  EXPECT_EQ(unknown.text, "no.such.key");
  l.SetLanguage(1);
  EXPECT_EQ(hello.text, "Hallo");
}

// The watcher hears the name of each language made current, whichever way it
// became current, and nothing when the language stays as it was.
TEST_F(Localizing, TheLanguageWatcherHearsEachLanguageMadeCurrent) {
  std::vector<std::string> heard;
  Localization::watchLanguage([&](const std::string& name) { heard.push_back(name); });
  Localization& l = makeLocalization({"lang/en", "lang/de"});
  l.GetString("hello");  // the first lookup sets language 0
  l.SetLanguage(1);
  l.SetLanguage(2);   // no such language
  l.SetLanguage(-1);  // nor this
  l.SetLanguage(1);   // the same again is said again
  Localization& invalid = makeLocalization({"lang/bad"});
  invalid.SetLanguage(0);  // invalid data: nothing becomes current
  Localization::watchLanguage({});
  l.SetLanguage(0);  // no watcher any more
  // "en" comes from the first lookup and each "de" from one SetLanguage(1). Indices 2 and -1, the
  // invalid data and the call after the watcher was cleared add nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{"en", "de", "de"}));
}

TEST_F(Localizing, LocalizerWithoutKeyOrLabelRemovesItself) {
  makeLocalization({"lang/en"});
  GameObject& noLabel = engine.createObject("noLabel");
  noLabel.addComponent<TextLocalizer>().key = "hello";
  Label& emptyKey = makeLabel("");
  // Set after activation, so a localizer writing during the frame would be noticed.
  emptyKey.text = "unchanged";
  engine.runFrame();
  EXPECT_EQ(noLabel.getComponent<TextLocalizer>(), nullptr);
  EXPECT_EQ(emptyKey.gameObject().getComponent<TextLocalizer>(), nullptr);
  EXPECT_EQ(emptyKey.text, "unchanged");
}

TEST_F(Localizing, DuplicateKeysMakeTheDataInvalid) {
  // The valid second language does not stand in for the invalid first one.
  Localization& l = makeLocalization({"lang/bad", "lang/en"});
  // Limits the search to lines logged from here on, leaving out those of earlier tests.
  const size_t mark = log::recordedCount();
  EXPECT_EQ(l.GetString("hello"), "hello");
  EXPECT_TRUE(log::recordedContains("key \"hello\" occurs twice", mark));
  EXPECT_EQ(l.CurrentData(), nullptr);
}

TEST_F(Localizing, NoInstanceGivesKeysAndAWarning) {
  const size_t mark = log::recordedCount();
  EXPECT_EQ(Localization::Get("hello"), "hello");
  EXPECT_TRUE(log::recordedContains("An instance of Localization is needed in the scene, but there is none.", mark));
}

TEST(ShippedLanguages, EveryLanguageHasTheEnglishKeys) {
  Resources::setRoot(SLIDORA_SOURCE_DIR "/resources");
  Engine engine;
  auto& l = engine.createObject("l").addComponent<Localization>();
  l.languages = {"lang/en", "lang/de", "lang/fr", "lang/es", "lang/pt_BR"};
  l.Generate();
  ASSERT_TRUE(l.data());
  ASSERT_EQ(l.data()->size(), 5u);
  // Tables are keyed by the short language name, not by the resource path.
  const auto& english = l.data()->at("en");
  for (const auto& [name, table] : *l.data()) EXPECT_EQ(table.size(), english.size()) << name;
}

}  // namespace
