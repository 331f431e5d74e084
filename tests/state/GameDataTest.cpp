/*
 * Checks the shared game record: that destroying it gives a fresh one, how the start language
 * follows from the stored choice, and what resetData leaves behind for good, badly sized,
 * malformed and absent levels. The resetData tests write a pack, let GameData::difficulty pick the
 * pack and cLevel the line in it, counted from 0, and then read the public fields. Record and
 * difficulty belong to the whole process, so the tests lean on the fixture to put both back.
 */
#include "state/GameData.h"

#include "StateFixture.h"
#include "state/StoredKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GameDataTest : public state_test::StateFixture {
 protected:
  GameData& game() { return GameData::getInstance(); }
  // Raises all four flags first, since flags that were false already would pass expectFlagsCleared
  // without any clearing.
  void setAllFlags() { game().isLock = game().isfail = game().isWin = game().isOver = true; }
  void expectFlagsCleared() {
    EXPECT_FALSE(game().isLock);
    EXPECT_FALSE(game().isfail);
    EXPECT_FALSE(game().isWin);
    EXPECT_FALSE(game().isOver);
  }
};

TEST_F(GameDataTest, OneRecordUntilDestroyedThenAFreshOne) {
  GameData& first = game();
  EXPECT_EQ(&game(), &first);
  first.cLevel = 17;
  first.tipRemain = 9;
  first.destroy();
  GameData& fresh = game();
  EXPECT_FALSE(fresh.destroyed());
  EXPECT_EQ(fresh.cLevel, 0);
  EXPECT_EQ(fresh.tipRemain, 0);
  EXPECT_EQ(fresh.gridSizeX, 10);
}

// The start language is the stored choice's position in the list of
// languages; no choice, or a name the list does not hold, starts in language 0.
TEST_F(GameDataTest, GetSystemLanguageFollowsTheStoredChoice) {
  game().languageNames = {"en", "de", "fr", "es", "pt_BR"};
  EXPECT_EQ(game().GetSystemLaguage(), 0) << "no stored choice";
  // The match is exact: "pt" is only the start of "pt_BR" and "DE" differs in case, so both fall
  // back to 0. "en" gives 0 as a real match at position 0.
  const struct {
    const char* stored;
    int32_t id;
  } cases[] = {
      {"de", 1}, {"pt_BR", 4}, {"en", 0}, {"pt", 0}, {"DE", 0}, {"", 0},
  };
  for (const auto& c : cases) {
    platform::prefs().setText(StoredKeys::language, c.stored);
    EXPECT_EQ(game().GetSystemLaguage(), c.id) << "stored \"" << c.stored << "\"";
  }
}

TEST_F(GameDataTest, ResetDataLoadsTheCurrentLevel) {
  writePack(2, "{\"w\":1,\"h\":1}\n{\"w\":3,\"h\":4,\"s\":{\"par\":7},\"b\":[]}\n");
  GameData::difficulty = 2;
  game().cLevel = 1;
  setAllFlags();
  game().resetData();
  expectFlagsCleared();
  EXPECT_EQ(game().tickStartTime, "0");
  EXPECT_EQ(game().levelData["w"].asInt(), 3);
  EXPECT_EQ(game().levelInfo.dump(), R"({"par":7})");
  EXPECT_EQ(game().gridSizeX, 3);
  EXPECT_EQ(game().gridSizeY, 4);
  // The outer index is x: w 3 and h 4 give three columns of four cells. Unequal sides make swapped
  // axes fail.
  ASSERT_EQ(game().gridStates.size(), 3u);
  ASSERT_EQ(game().gridInfo.size(), 3u);
  for (size_t x = 0; x < 3; ++x) {
    EXPECT_EQ(game().gridStates[x], (std::vector<int32_t>{0, 0, 0, 0}));
    ASSERT_EQ(game().gridInfo[x].size(), 4u);
    for (const platform::Json& info : game().gridInfo[x]) EXPECT_TRUE(info.isNull());
  }
}

TEST_F(GameDataTest, ResetDataReadsTipStart) {
  writePack(0, "{\"w\":6,\"h\":6}");
  store().setText("tipStart", "1700000000");
  game().resetData();
  EXPECT_EQ(game().tickStartTime, "1700000000");
}

TEST_F(GameDataTest, ResetDataWithoutSizeGivesEmptyGrids) {
  writePack(0, "{\"b\":[]}");
  game().resetData();
  EXPECT_EQ(game().gridSizeX, 0);
  EXPECT_EQ(game().gridSizeY, 0);
  EXPECT_TRUE(game().gridStates.empty());
  EXPECT_TRUE(game().gridInfo.empty());
  EXPECT_TRUE(game().levelInfo.isNull());
}

TEST_F(GameDataTest, ResetDataRefusesSizesItCannotHold) {
  struct Case {
    const char* line;
    const char* logged;
  };
  // The limit is checked before the grids are built: 2000000000 still fits a 32-bit int, but the
  // product of two does not. A fresh record is 10 wide, so the 0 expected below shows that a
  // refusal resets the size.
  const std::vector<Case> cases = {
      {R"({"w":-2,"h":6})", "outside 0 to 20"},
      {R"({"w":6,"h":21})", "outside 0 to 20"},
      {R"({"w":2000000000,"h":2000000000})", "outside 0 to 20"},
      {R"({"w":"6","h":6})", "\"w\" is not a number"},
      {R"(not json)", "malformed JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    writePack(0, c.line);
    const size_t from = platform::log::recordedCount();
    game().resetData();
    EXPECT_TRUE(loggedSince(from, c.logged));
    EXPECT_EQ(game().gridSizeX, 0);
    EXPECT_TRUE(game().gridStates.empty());
    EXPECT_TRUE(game().gridInfo.empty());
  }
}

TEST_F(GameDataTest, ResetDataStopsAfterTheFlagsWhenTheLevelIsNotInThePack) {
  writePack(0, "{\"w\":3,\"h\":3}\n{\"w\":4,\"h\":4}");
  game().cLevel = 1;
  game().resetData();
  ASSERT_EQ(game().gridSizeX, 4);

  struct Case {
    int difficulty;
    int level;
    const char* logged;
  };
  for (const Case& c : std::vector<Case>{{0, 2, "level 2 is not in pack \"slidora/0\""},
                                         {0, -1, "level -1 is not in pack"},
                                         {1, 0, "level pack \"slidora/1\" is missing"}}) {
    SCOPED_TRACE(c.logged);
    GameData::difficulty = c.difficulty;
    game().cLevel = c.level;
    // The flags and the tip start are renewed before the level is looked up, so they change even
    // when the lookup fails and the old grid stays.
    store().setText("tipStart", "55");
    setAllFlags();
    const size_t from = platform::log::recordedCount();
    game().resetData();
    EXPECT_TRUE(loggedSince(from, c.logged));
    expectFlagsCleared();
    EXPECT_EQ(game().tickStartTime, "55");
    EXPECT_EQ(game().gridSizeX, 4);  // the level loaded before is kept
    EXPECT_EQ(game().levelData["w"].asInt(), 4);
  }
}

TEST_F(GameDataTest, GetLevelReadsTheLevelsListOfTheSecondElement) {
  // The list sits under "levels" in element 1 of an array. A string entry comes back without
  // quotes, other entries as their JSON text.
  game().levelData = platform::Json::parse(R"([0,{"levels":["first",{"k":1},3]}])");
  EXPECT_EQ(game().getLevel(0), "first");
  EXPECT_EQ(game().getLevel(1), R"({"k":1})");
  EXPECT_EQ(game().getLevel(2), "3");
  EXPECT_EQ(game().getLevel(3), std::nullopt);
  EXPECT_EQ(game().getLevel(-1), std::nullopt);
  game().levelData = platform::Json::parse(R"({"w":6})");
  EXPECT_EQ(game().getLevel(0), std::nullopt);
}

}  // namespace
