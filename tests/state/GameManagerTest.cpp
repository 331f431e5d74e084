/*
 * Checks how init fills the shared game record from the stored preferences, and how the manager
 * finds objects in a scene. Tests write to the store, call init and read the fields of GameData; a
 * manager loads only once, so values must be stored before the first init, and each test needs the
 * new manager the fixture provides. The scene tests create their Engine before they first ask for
 * the manager, because the audio host is looked up at that moment and not again.
 */
#include "manager/GameManager.h"

#include "platform/Engine.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include "StateFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GameManagerTest : public state_test::StateFixture {
 protected:
  GameData& game() { return GameData::getInstance(); }
  size_t initAndCountSolved() {
    GameManager::getInstance().init();
    size_t solved = 0;
    // Counts from the loaded states and not from bestScore. Only the value 1 means solved, and
    // each comparison adds 0 or 1.
    for (const auto& states : game().levelStates)
      for (int32_t s : states) solved += s == 1;
    return solved;
  }
};

TEST(StoredKeyNames, AreSpeltAsStored) {
  // The expected names are written out in full because saved progress is found by them: a changed
  // spelling would make stored values read as absent. Difficulty comes before level, so
  // levelSolved(0, 12) is "slidora_0_12".
  const std::vector<std::pair<std::string, std::string>> keys = {
      {StoredKeys::levelSolved(0, 12), "slidora_0_12"},
      {StoredKeys::levelSolved(4, 0), "slidora_4_0"},
      {StoredKeys::levelPassed(3), "levelPassed3"},
      {StoredKeys::fewestMoves(0, 7), "moves_0_7"},
      {StoredKeys::fewestMoves(4, 49), "moves_4_49"},
      {StoredKeys::sound, "sound"},
      {StoredKeys::sfx, "sfx"},
      {StoredKeys::tipRemain, "tipRemain"},
      {StoredKeys::tipStart, "tipStart"},
      {StoredKeys::lives, "lives"},
      {StoredKeys::mLevelNum, "mLevelNum"},
      {StoredKeys::rate, "rate"},
  };
  for (const auto& [made, expected] : keys) EXPECT_EQ(made, expected);
  EXPECT_EQ(StoredKeys::tipRemainDefault, 3);
  EXPECT_STREQ(StoredKeys::tipStartDefault, "0");
}

TEST_F(GameManagerTest, FreshInstallation) {
  const size_t from = platform::log::recordedCount();
  EXPECT_EQ(initAndCountSolved(), 0u);
  // Five difficulties of 50 levels each, so the keys read run from "slidora_0_0" to
  // "slidora_4_49".
  ASSERT_EQ(game().levelStates.size(), 5u);
  for (const auto& states : game().levelStates) EXPECT_EQ(states, std::vector<int32_t>(50, 0));
  EXPECT_EQ(game().levelPass, (std::vector<int32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(game().bestScore, 0);
  EXPECT_EQ(game().tipRemain, 3);
  EXPECT_EQ(game().isSoundOn, 0);
  EXPECT_EQ(game().isSfxOn, 0);
  EXPECT_TRUE(loggedSince(from, "bestScore is:0"));
}

TEST_F(GameManagerTest, LoadsStoredProgressAndSettings) {
  store().setInt("slidora_2_7", 1);
  store().setInt("slidora_0_0", 1);
  store().setInt("slidora_1_49", 2);  // kept as it is, but not counted as solved
  store().setInt("slidora_5_0", 1);   // no such difficulty: never read
  store().setInt("slidora_0_50", 1);  // no such level: never read
  store().setInt("levelPassed3", 5);
  store().setInt("sound", 1);
  store().setInt("sfx", 1);
  store().setInt("tipRemain", 0);
  const size_t from = platform::log::recordedCount();
  GameManager::getInstance().init();

  EXPECT_EQ(game().bestScore, 2);
  EXPECT_TRUE(loggedSince(from, "bestScore is:2"));
  EXPECT_EQ(game().levelStates[2][7], 1);
  EXPECT_EQ(game().levelStates[0][0], 1);
  EXPECT_EQ(game().levelStates[1][49], 2);
  EXPECT_EQ(game().levelPass, (std::vector<int32_t>{0, 0, 0, 5, 0}));
  EXPECT_EQ(game().isSoundOn, 1);
  EXPECT_EQ(game().isSfxOn, 1);
  // A stored 0 stays 0; the default of 3 is only for a key that is absent or not an integer.
  EXPECT_EQ(game().tipRemain, 0);
}

TEST_F(GameManagerTest, SecondInitChangesNothing) {
  store().setInt("slidora_0_3", 1);
  GameManager::getInstance().init();
  // These two values arrive after the first load. A second read would raise bestScore to 2 and
  // tipRemain to 40.
  store().setInt("slidora_0_4", 1);
  store().setInt("tipRemain", 40);
  game().tipRemain = 2;  // spent since the first load
  GameManager::getInstance().init();
  EXPECT_EQ(game().bestScore, 1);
  EXPECT_EQ(game().levelStates[0][4], 0);
  EXPECT_EQ(game().tipRemain, 2);
}

TEST_F(GameManagerTest, ImplausibleStoredValuesAreCorrected) {
  struct Case {
    const char* key;
    int stored;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"tipRemain", -4, "stored \"tipRemain\" = -4 is negative"},
      {"levelPassed1", -2, "stored \"levelPassed1\" = -2 is outside 0 to 50"},
      {"levelPassed2", 99, "stored \"levelPassed2\" = 99 is outside 0 to 50"},
  };
  for (const Case& c : cases) store().setInt(c.key, c.stored);
  store().setInt("levelPassed4", 50);  // every level of the difficulty open: plausible
  const size_t from = platform::log::recordedCount();
  GameManager::getInstance().init();
  for (const Case& c : cases) EXPECT_TRUE(loggedSince(from, c.logged)) << c.key;
  // A negative count becomes 0 and not the default 3. In levelPass, -2 is raised to 0 and 99
  // lowered to 50, while a stored 50 is within the range and passes unchanged.
  EXPECT_EQ(game().tipRemain, 0);
  EXPECT_EQ(game().levelPass, (std::vector<int32_t>{0, 0, 50, 0, 50}));
  EXPECT_EQ(store().getInt("levelPassed2"), 99);  // the store itself is left alone
}

TEST_F(GameManagerTest, TextUnderAnIntegerKeyReadsAsTheDefault) {
  store().setText("tipRemain", "lots");
  // The type counts, not the look of the value: the text "1" does not mark the level as solved.
  store().setText("slidora_0_0", "1");
  EXPECT_EQ(initAndCountSolved(), 0u);
  EXPECT_EQ(game().tipRemain, 3);
}

TEST_F(GameManagerTest, GetInstanceLooksUpTheAudioHostOnce) {
  platform::Engine engine;
  platform::GameObject& host = engine.createObject("music");
  GameManager& manager = GameManager::getInstance();
  EXPECT_EQ(manager.music.get(), &host);

  // Destroying the host empties the manager's reference. The new object of the same name is not
  // picked up, because the manager already exists and does not search again.
  engine.destroyImmediate(host);
  engine.createObject("music");
  EXPECT_EQ(&GameManager::getInstance(), &manager);
  EXPECT_EQ(GameManager::getInstance().music.get(), nullptr);
}

TEST_F(GameManagerTest, NoAudioHostLeavesMusicNull) {
  platform::Engine engine;
  engine.createObject("other");
  EXPECT_EQ(GameManager::getInstance().music.get(), nullptr);
}

TEST_F(GameManagerTest, GetObjectByNameFindsTheLastActiveOne) {
  platform::Engine engine;
  platform::GameObject& root = engine.createObject("target");
  platform::GameObject& parent = engine.createObject("parent");
  platform::GameObject& nested = engine.createObject("target", &parent);
  platform::GameObject& hidden = engine.createObject("target");
  hidden.setActive(false);
  const GameManager& manager = GameManager::getInstance();
  // Of the three objects named "target", the last made is inactive and is passed over, so the
  // nested one wins. With that one off too, the search falls back to the root, the first made.
  EXPECT_EQ(manager.getObjectByName("target"), &nested);
  nested.setActive(false);
  EXPECT_EQ(manager.getObjectByName("target"), &root);
  EXPECT_EQ(manager.getObjectByName("absent"), nullptr);
}

}  // namespace
