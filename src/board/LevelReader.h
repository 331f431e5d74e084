#pragma once
// Reads a level record into a LevelEntity and the board geometry of GameData.
// The board script calls it once per build:
//
//   LevelEntity level = LevelReader::getPuzzle(levelData);
//
// Level records are edited by hand, so the reader trusts nothing in them.
// Faults give a line in the log and a board that is safe to build:
// - a record that is not a JSON object, or whose "w" or "h" is not 1 to
//   BoardLimits::maxSide, yields a 0 x 0 board with no blocks;
// - the blocks are cut at the first one that is not an object, reaches beyond
//   the board or covers a cell of an earlier block: the board keeps the blocks
//   before it, so the build stops at that block;
// - members that are absent read as 0 (silently), members that are not
//   numbers read as 0 (with a warning), fractions are truncated (with a
//   warning); exit coordinates are kept within 2 x maxSide cells of the board.
// Blocks of a size that matches no type are kept and taken as type 2
// (BlockTypes::typeOf), with a warning.
#include "board/LevelEntity.h"
#include "platform/Json.h"

#include <cstdint>
#include <string_view>

class LevelReader {
 public:
  // Sets blockSizex, blockSizey and exitPos of GameData from the record and
  // returns its blocks in order. While GameData's isTesting is set, levelData
  // is first replaced by GameData's testData. `origin` names the record in
  // log lines.
  static LevelEntity getPuzzle(platform::Json& levelData, std::string_view origin = "level record");

  // The whole number under `key` of `object`: 0 when absent; 0 with a warning
  // when not a number; truncated with a warning when it has a fraction.
  static int32_t readWholeNumber(const platform::Json& object, std::string_view key, std::string_view origin);
};
