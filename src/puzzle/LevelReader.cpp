/*
 * Turns a JSON record into a Level in two stages. levelFromJson copies the numbers and stops at
 * the first field of the wrong type; readLevel puts parsing before it and findLevelProblem after
 * it. Each stage hands its message to the same `error`, and a partly read level is never returned.
 */
#include "puzzle/LevelReader.h"

#include "puzzle/LevelValidation.h"

namespace puzzle {
namespace {

bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

std::optional<Level> levelFromJson(const Record& record, std::string* error) {
  if (!record.is_object()) {
    fail(error, "a level record must be a JSON object");
    return std::nullopt;
  }
  Level level;
  if (!readWholeStrict(record, "w", "", level.width, error)) return std::nullopt;
  if (!readWholeStrict(record, "h", "", level.height, error)) return std::nullopt;

  // A missing "b" leaves the block list empty, which passes here but is refused by
  // findLevelProblem when called through readLevel.
  if (const auto blocks = record.find("b"); blocks != record.end()) {
    if (!blocks->is_array()) {
      fail(error, "\"b\" is not an array");
      return std::nullopt;
    }
    level.blocks.reserve(blocks->size());
    for (size_t i = 0; i < blocks->size(); ++i) {
      const Record& item = (*blocks)[i];
      // Put in front of field messages so that they name the block, counted from 0 as in
      // findLevelProblem.
      const std::string owner = "block " + std::to_string(i) + ": ";
      if (!item.is_object()) {
        fail(error, owner + "not a JSON object");
        return std::nullopt;
      }
      Block b;
      // The || chain stops at the first field that fails, so later fields cannot replace its
      // message.
      if (!readWholeStrict(item, "x", owner, b.x, error) || !readWholeStrict(item, "y", owner, b.y, error) ||
          !readWholeStrict(item, "w", owner, b.w, error) || !readWholeStrict(item, "h", owner, b.h, error)) {
        return std::nullopt;
      }
      level.blocks.push_back(b);
    }
  }

  const auto exit = record.find("e");
  if (exit == record.end() || !exit->is_object()) {
    // `exit` may be dereferenced only when it is not end(), so both tests ask that first.
    fail(error, exit != record.end() ? "\"e\" is not an object" : "\"e\" is missing");
    return std::nullopt;
  }
  if (!readWholeStrict(*exit, "x", "exit ", level.exitX, error) ||
      !readWholeStrict(*exit, "y", "exit ", level.exitY, error)) {
    return std::nullopt;
  }
  return level;
}

std::optional<Level> readLevel(std::string_view line, std::string* error) {
  const std::optional<Record> record = parseRecord(line, error);
  if (!record) return std::nullopt;
  std::optional<Level> level = levelFromJson(*record, error);
  if (!level) return std::nullopt;
  if (const auto problem = findLevelProblem(*level)) {
    fail(error, *problem);
    return std::nullopt;
  }
  return level;
}

}  // namespace puzzle
