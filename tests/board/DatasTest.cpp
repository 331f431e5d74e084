/*
 * Follows a level pack from file to record: getData() reads the text for the current difficulty
 * and splits it into lines, and readRecord() parses the one line asked for. The difficulty is
 * static state in GameData, so tests set it before loading. Splitting is checked without a
 * fixture; the pack tests use one that can write pack files.
 */
#include "state/Datas.h"

#include "../state/StateFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A text with n line feeds gives n + 1 pieces, so "\n\n" gives three and an empty text gives one.
// A final line feed therefore adds an empty last line.
TEST(PackLines, SplitAtEveryLineFeedKeepingEmptyPieces) {
  struct Case {
    const char* text;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"{\"w\":6}\n{\"w\":5}\n", {"{\"w\":6}", "{\"w\":5}", ""}},
      {"a\nb", {"a", "b"}},
      {"", {""}},
      {"\n\n", {"", "", ""}},
      {"a\r\nb", {"a\r", "b"}},  // only the line feed separates
      {" a \n", {" a ", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Datas::splitLines(c.text), c.lines) << c.text;
}

class Packs : public state_test::StateFixture {};

// Pack 0 is a decoy that shows the difficulty is honoured. Two records and the final line feed
// make three lines.
TEST_F(Packs, LoadsThePackOfTheCurrentDifficulty) {
  writePack(0, "zero\n");
  writePack(3, "{\"w\":6}\n{\"w\":5}\n");
  GameData::difficulty = 3;
  Datas loader;
  const Lines lines = loader.getData("slidora");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "{\"w\":5}");
  EXPECT_EQ(loader.datas, "{\"w\":6}\n{\"w\":5}\n");
  EXPECT_TRUE(loader.data.empty());
  EXPECT_EQ(Datas::packPath("slidora"), "slidora/3");
}

// Each call uses a new loader on the same path, so text cached between loaders would show up as
// "first" again.
TEST_F(Packs, ReadsThePackAgainOnEveryCall) {
  writePack(0, "first");
  EXPECT_EQ(Datas().getData("slidora"), Lines{"first"});
  writePack(0, "second");
  EXPECT_EQ(Datas().getData("slidora"), Lines{"second"});
}

TEST_F(Packs, MissingPackGivesNoLinesAndALogLine) {
  for (int difficulty : {0, 4, -1, 99}) {
    GameData::difficulty = difficulty;
    const size_t from = platform::log::recordedCount();
    Datas loader;
    EXPECT_TRUE(loader.getData("slidora").empty()) << difficulty;
    EXPECT_TRUE(loader.datas.empty());
    EXPECT_TRUE(loggedSince(from, "level pack \"slidora/" + std::to_string(difficulty) + "\" is missing"));
  }
}

TEST_F(Packs, RecordsOutsideThePackAreRefusedAndMalformedOnesReadAsNull) {
  std::string huge = R"({"b":[)";
  while (huge.size() <= (size_t(1) << 20)) huge += R"({"x":0,"y":3,"w":2,"h":1},)";
  huge += "{}]}";
  const Lines lines = {R"({"w":6,"h":6})",          "{broken", "", std::string(100000, '[') + std::string(100000, ']'),
                       std::string(100000000, '['), huge};
  const std::optional<platform::Json> first = Datas::readRecord(lines, 0, "slidora/0");
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["w"].asInt(), 6);

  // Six lines have indices 0 to 5, which makes 6 the first one past the end.
  for (int level : {-1, 6, 1000000}) {
    const size_t from = platform::log::recordedCount();
    EXPECT_FALSE(Datas::readRecord(lines, level, "slidora/0")) << level;
    EXPECT_TRUE(loggedSince(from, "level " + std::to_string(level) + " is not in pack \"slidora/0\""));
  }
  // Broken, empty, nested without end, a hundred megabytes of "[", and more
  // than any record can be: each is refused with its line named.
  for (int level : {1, 2, 3, 4, 5}) {
    const size_t from = platform::log::recordedCount();
    const std::optional<platform::Json> record = Datas::readRecord(lines, level, "slidora/0");
    // A malformed line gives a present optional holding null, whereas an index outside the pack
    // gives no value; callers can tell the two apart. The logged line number is the zero-based
    // index.
    ASSERT_TRUE(record) << level;
    EXPECT_TRUE(record->isNull());
    EXPECT_TRUE(loggedSince(from, "slidora/0 line " + std::to_string(level)));
  }
}

}  // namespace
