#include "state/GameData.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/store/PreferenceStore.h"
#include "puzzle/Level.h"
#include "puzzle/Record.h"
#include "state/Datas.h"
#include "state/StoredKeys.h"

namespace {

constexpr const char* kPackName = "slidora";

}  // namespace

GameData::GameData() {
  colors = {{
      {0, 0, 0, 0},                      // transparent
      {1, 0, 0, 1},                      // red
      {0, 0, 1, 1},                      // blue
      {1, 0, 1, 1},                      // magenta
      {0, 1, 1, 1},                      // cyan
      {0, 1, 0, 1},                      // green
      {1, 235 / 255.0f, 4 / 255.0f, 1},  // yellow
      {0.5f, 0.5f, 0.5f, 1},             // grey
      {0.8f, 0.8f, 0.8f, 1},             // light grey
      {0, 0, 0, 1},                      // black
      {252 / 255.0f, 157 / 255.0f, 154 / 255.0f, 1},
      {249 / 255.0f, 205 / 255.0f, 173 / 255.0f, 1},
      {200 / 255.0f, 200 / 255.0f, 169 / 255.0f, 1},
  }};
}

GameData& GameData::getInstance() {
  if (!instance || instance->destroyed()) instance = std::make_shared<GameData>();
  return *instance;
}

void GameData::resetData() {
  isLock = false;
  isfail = false;
  isWin = false;
  isOver = false;

  tickStartTime = platform::prefs().getText(StoredKeys::tipStart, StoredKeys::tipStartDefault);

  const std::vector<std::string> lines = Datas().getData(kPackName);
  const std::string packPath = Datas::packPath(kPackName);
  std::optional<platform::Json> record = Datas::readRecord(lines, cLevel, packPath);
  if (!record) return;

  levelData = std::move(*record);
  levelInfo = levelData["s"];

  const std::string origin = packPath + " line " + std::to_string(cLevel);
  const auto readSide = [&](std::string_view key) {
    const puzzle::LenientWhole read = puzzle::readWholeLenient(levelData.tree(), key);
    if (!read.problem.empty()) platform::log::warn("{}: {}", origin, read.problem);
    return read.value;
  };
  int32_t width = readSide("w");
  int32_t height = readSide("h");
  // An absent size reads as 0 and gives empty grids; a negative or oversized
  // one is refused the same way rather than allocated.
  const auto inRange = [](int32_t side) { return side >= 0 && side <= puzzle::kMaxBoardSide; };
  if (!inRange(width) || !inRange(height)) {
    platform::log::error("{}: board size {} x {} is outside 0 to {}; grids left empty", origin, width, height,
                         puzzle::kMaxBoardSide);
    width = 0;
    height = 0;
  }
  gridSizeX = width;
  gridSizeY = height;
  allocateGrids(gridSizeX, gridSizeY);
}

void GameData::allocateGrids(int32_t width, int32_t height) {
  gridStates.assign(size_t(width), std::vector<int32_t>(size_t(height), 0));
  gridInfo.assign(size_t(width), std::vector<platform::Json>(size_t(height)));
}

void GameData::followBoard() {
  const platform::GameObject* holder = boardHolder.get();
  if (!holder) return;
  const platform::Vec3 moved = holder->position() - cameraOffset;
  cameraOffset = cameraOffset + moved;
  startPos = startPos + moved;
}

int32_t GameData::GetSystemLaguage() const {
  // Without a stored choice the game starts in the first of its languages,
  // whatever the device is set to. A stored name that the language list does
  // not hold (a language since removed) counts as no choice.
  const std::optional<std::string> chosen = platform::prefs().findText(StoredKeys::language);
  if (!chosen) return 0;
  for (size_t id = 0; id < languageNames.size(); ++id)
    if (languageNames[id] == *chosen) return int32_t(id);
  platform::log::warn("the stored language \"{}\" is not one of the game's; starting in language 0", *chosen);
  return 0;
}

std::optional<std::string> GameData::getLevel(int32_t no) const {
  const platform::Json level = levelData[1]["levels"][no];
  if (level.isNull()) return std::nullopt;
  return level.isString() ? level.asText() : level.dump();
}
