/*
 * Checks how resource names without extensions turn into files under one root folder, and which
 * names are refused. Each fixture test points the shared root at its own temporary folder, creates
 * the files it needs there and asks for them by name; teardown sets the root from discovery again
 * before that folder is deleted. A refused path or malformed template must give an empty result
 * and a log line. The last test leaves the root alone and checks discovery itself through an
 * environment variable.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/resources/Resources.h"

namespace {

using platform::ResourceKind;
using platform::Resources;
using store_test::TempDir;
using store_test::writeBytes;

// A resource root of its own, put back to the discovered one afterwards.
class ResourcesTest : public ::testing::Test {
 protected:
  TempDir outside;
  TempDir dir;
  void SetUp() override { Resources::setRoot(dir.path()); }
  void TearDown() override { Resources::setRoot(Resources::discoverRoot()); }
};

TEST_F(ResourcesTest, BadOrMissingPathsYieldNothingAndALogLineNamingThem) {
  // The link targets really exist, so the refusal of links/escape and links/away/secret must come
  // from where they lead, not from a missing file.
  writeBytes(outside / "secret.txt", "outside");
  writeBytes(dir / "a/b.txt", "inside");
  std::filesystem::create_directories(dir / "links");
  std::filesystem::create_symlink(outside / "secret.txt", dir / "links/escape.txt");
  std::filesystem::create_symlink(outside.path(), dir / "links/away");

  const char* paths[] = {"../x", "/etc/passwd",  "a/../../b",        "", "a\\b", "missing/thing", "a/./b", "a//b",
                         "a/b/", "links/escape", "links/away/secret"};
  for (const char* path : paths) {
    const size_t from = platform::log::recordedCount();
    EXPECT_FALSE(Resources::loadText(path)) << path;
    // For the empty path this looks for a bare pair of quotes.
    const std::string quoted = std::string(1, '"').append(path).append(1, '"');
    EXPECT_TRUE(platform::log::recordedContains(quoted, from)) << path;
  }
  // The same file loads by its plain name, so a/./b and a//b were refused for their form.
  EXPECT_EQ(Resources::loadText("a/b"), "inside");
}

TEST_F(ResourcesTest, ALinkThatStaysInsideTheRootIsFollowed) {
  writeBytes(dir / "slidora/real.txt", "level");
  std::filesystem::create_symlink(dir / "slidora/real.txt", dir / "slidora/0.txt");
  EXPECT_EQ(Resources::loadText("slidora/0"), "level");
}

TEST_F(ResourcesTest, TextLosesItsByteOrderMarkAndCarriageReturns) {
  writeBytes(dir / "lang/en.txt", "\xEF\xBB\xBFkey=Text\r\nother=Ünï\r\nlast");
  EXPECT_EQ(Resources::loadText("lang/en"), "key=Text\nother=Ünï\nlast");
  writeBytes(dir / "empty.txt", "");
  EXPECT_EQ(Resources::loadText("empty"), "");
  // Longer than one block of the read, with a line break across a block's end.
  std::string longText(40000, 'x');
  // The carriage return lands at offset 16383 and the line feed at 16384, either side of a 16 KiB
  // boundary; only the first is dropped, so 40000 bytes become 39999.
  longText.replace(16383, 2, "\r\n");
  std::string expected = longText;
  expected.erase(16383, 1);
  writeBytes(dir / "long.txt", longText);
  EXPECT_EQ(Resources::loadText("long"), expected);
}

TEST_F(ResourcesTest, EachKindHasItsExtensionAndAudioPrefersOgg) {
  for (const char* name : {"sound/both.ogg", "sound/both.wav", "sound/wave.wav", "sprite/x.png", "sprite/x.txt",
                           "slidora/sprite/blocks1.json"})
    writeBytes(dir / name, "data");
  EXPECT_EQ(Resources::find("sound/both", ResourceKind::Audio), dir / "sound/both.ogg");
  EXPECT_EQ(Resources::find("sound/wave", ResourceKind::Audio), dir / "sound/wave.wav");
  EXPECT_EQ(Resources::find("sprite/x", ResourceKind::Sprite), dir / "sprite/x.png");
  EXPECT_EQ(Resources::find("sprite/x", ResourceKind::Text), dir / "sprite/x.txt");
  EXPECT_EQ(Resources::find("slidora/sprite/blocks1", ResourceKind::Template), dir / "slidora/sprite/blocks1.json");
  EXPECT_FALSE(Resources::find("sprite/x", ResourceKind::Audio));
  EXPECT_FALSE(Resources::find("sound", ResourceKind::Audio));  // a folder, not a clip
}

TEST_F(ResourcesTest, TemplatesParseAndMalformedOnesYieldNothing) {
  writeBytes(dir / "slidora/sprite/blocks1.json", R"({"name":"1","children":[]})");
  writeBytes(dir / "broken.json", R"({"name": )");
  const auto block = Resources::loadJson("slidora/sprite/blocks1");
  // ASSERT ends the test on an empty result, which the next line would otherwise dereference.
  ASSERT_TRUE(block);
  EXPECT_EQ((*block)["name"].asText(), "1");

  const size_t from = platform::log::recordedCount();
  EXPECT_FALSE(Resources::loadJson("broken"));
  EXPECT_TRUE(platform::log::recordedContains("broken.json", from));
}

TEST(ResourcesRoot, TheVariableWinsElseTheFolderAboveTheExecutable) {
  {
    TempDir chosen;
    store_test::ScopedEnv variable("SLIDORA_RESOURCES", chosen.path().c_str());
    EXPECT_EQ(Resources::discoverRoot(), chosen.path());
  }
  // Null unsets the variable, so a value from the caller's environment cannot win over the search.
  store_test::ScopedEnv variable("SLIDORA_RESOURCES", nullptr);
  // The test program lives in <build>/bin inside the repository.
  EXPECT_EQ(std::filesystem::weakly_canonical(Resources::discoverRoot()),
            std::filesystem::weakly_canonical(std::filesystem::path(SLIDORA_SOURCE_DIR) / "resources"));
}

}  // namespace
