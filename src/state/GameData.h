#pragma once
// The one shared state record of the game: current difficulty and level,
// progress loaded from the preference store (GameManager::init), the sound
// settings, the flags of the level being played and the geometry of the board
// on screen. An engine data object that belongs to no scene: it is created on
// first use and survives every scene load. Main thread only.
//
// Lists that the record holds as "not loaded yet" (levelStates, levelPass,
// gridStates, gridInfo, cheesBoardCorners) are empty until they are filled.
#include "platform/Component.h"
#include "platform/DataObject.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameData : public platform::DataObject {
 public:
  GameData();

  // The live record; a new one (with initial values) when there is none or
  // the stored one has been destroyed.
  static GameData& getInstance();

  // Clears the play flags, reads "tipStart", and loads the record of level
  // cLevel of the current difficulty into levelData, levelInfo, gridSizeX,
  // gridSizeY, gridStates and gridInfo. A missing pack or a level outside it
  // stops after the first two steps (logged).
  void resetData();

  // The language to start in: the id of the player's stored choice ("language")
  // in languageNames, or 0 when there is none.
  int32_t GetSystemLaguage() const;
  // The names of the languages the scenes offer, in id order ("en", "de"...);
  // given by the service singleton when it chooses the language.
  std::vector<std::string> languageNames;

  // Element `no` of levelData[1]["levels"], as text (a string as itself,
  // anything else as compact JSON); nothing when absent.
  std::optional<std::string> getLevel(int32_t no) const;

  // ---- Instance fields ----
  int32_t nLink = 0;
  int32_t levelPassed = 0;   // level that "continue" opens; nothing sets it
  int32_t cLevel = 0;        // current level within the difficulty, from 0
  int32_t bestScore = 0;     // solved levels over all difficulties
  int32_t isSoundOn = 0;     // 1 while the music toggle is ticked (muted)
  int32_t isSfxOn = 0;       // 1 while the effects toggle is ticked (muted)
  int32_t currentScene = 0;  // 0 main menu, 1 level selection, 2 game
  int32_t tipRemain = 0;     // hints left
  // The game scene controller, once it has started (a BoardListener).
  platform::Ref<platform::Behaviour> main;
  // levelStates[d][l]: 1 when level l of difficulty d is solved.
  std::vector<std::vector<int32_t>> levelStates;
  int32_t mode = 0;
  bool isTesting = false;   // a level from the editor is being test-played
  platform::Json testData;  // the record under test
  // levelPass[d]: one more than the highest level index solved in difficulty d.
  std::vector<int32_t> levelPass;
  bool isWin = false;
  bool isOver = false;
  bool isLock = false;  // the one input lock of the game
  std::string tickStartTime = "0";
  std::vector<int32_t> lvStar;
  bool isfail = false;
  platform::Json levelData;  // record of the current level, loaded by resetData
  int32_t gridSizeX = 10;
  int32_t gridSizeY = 10;
  platform::Vec2 cheesBoardSize{0, 0};
  std::vector<platform::Vec3> cheesBoardCorners;
  float frameWidth = 0;
  float frameHeight = 0;
  int32_t blockSizex = 2;                // width in cells of the board being built
  int32_t blockSizey = 2;                // height in cells of the board being built
  float tileWidth = 0;                   // one cell in world units
  platform::Vec3 startPos{0, 0, 0};      // world position of cell (0, 0)'s lower-left corner
  platform::Vec3 exitPos{0, 0, 0};       // exit cell (x, y, 0)
  platform::Vec3 cameraOffset{0, 0, 0};  // world position of the board's centre
  // The object whose world position was taken as cameraOffset when the board
  // was built; its screen panel slides, so the board follows it.
  platform::Ref<platform::GameObject> boardHolder;
  // Moves cameraOffset and startPos by how far boardHolder has moved since
  // they were taken; nothing when there is no holder.
  void followBoard();
  std::array<platform::Color, 13> colors{};
  platform::Json levelInfo;                           // the record's "s"
  std::vector<std::vector<int32_t>> gridStates;       // [gridSizeX][gridSizeY]
  std::vector<std::vector<platform::Json>> gridInfo;  // [gridSizeX][gridSizeY]
  int32_t nCorrect = 0;
  int32_t coin = 0;

  // ---- Class-level fields ----
  static inline std::string lastWindow;
  // Levels of each difficulty; its length is the number of difficulties.
  static constexpr std::array<int32_t, 5> totalLevel{50, 50, 50, 50, 50};
  static inline int32_t difficulty = 0;  // 0 to 4; chooses the level pack
  // While true, an interstitial request arms the advert cool-down.
  static inline bool isAds = false;

 private:
  void allocateGrids(int32_t width, int32_t height);

  static inline std::shared_ptr<GameData> instance;
};
