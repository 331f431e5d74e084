#include "puzzle/LevelReader.h"

#include "puzzle/LevelValidation.h"

#include <cmath>
#include <limits>

namespace puzzle {
namespace {

bool readWhole(const JsonValue& object, const char* key, const std::string& owner, int& out,
               std::string* error) {
  const JsonValue* value = object.find(key);
  const std::string name = owner + "\"" + key + "\"";
  std::string problem;
  if (!value) {
    problem = name + " is missing";
  } else if (!value->isNumber()) {
    problem = name + " is not a number";
  } else if (std::fabs(value->asNumber()) > double(std::numeric_limits<int>::max())) {
    problem = name + " is out of range";
  } else if (value->asNumber() != std::trunc(value->asNumber())) {
    problem = name + " is not a whole number";
  } else {
    out = int(value->asNumber());
    return true;
  }
  if (error) *error = problem;
  return false;
}

bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

std::optional<Level> levelFromJson(const JsonValue& record, std::string* error) {
  if (!record.isObject()) {
    fail(error, "a level record must be a JSON object");
    return std::nullopt;
  }
  Level level;
  if (!readWhole(record, "w", "", level.width, error)) return std::nullopt;
  if (!readWhole(record, "h", "", level.height, error)) return std::nullopt;

  if (const JsonValue* blocks = record.find("b")) {
    if (!blocks->isArray()) {
      fail(error, "\"b\" is not an array");
      return std::nullopt;
    }
    level.blocks.reserve(blocks->items().size());
    for (size_t i = 0; i < blocks->items().size(); ++i) {
      const JsonValue& item = blocks->items()[i];
      const std::string owner = "block " + std::to_string(i) + ": ";
      if (!item.isObject()) {
        fail(error, owner + "not a JSON object");
        return std::nullopt;
      }
      Block b;
      if (!readWhole(item, "x", owner, b.x, error) || !readWhole(item, "y", owner, b.y, error) ||
          !readWhole(item, "w", owner, b.w, error) || !readWhole(item, "h", owner, b.h, error)) {
        return std::nullopt;
      }
      level.blocks.push_back(b);
    }
  }

  const JsonValue* exit = record.find("e");
  if (!exit || !exit->isObject()) {
    fail(error, exit ? "\"e\" is not an object" : "\"e\" is missing");
    return std::nullopt;
  }
  if (!readWhole(*exit, "x", "exit ", level.exitX, error) ||
      !readWhole(*exit, "y", "exit ", level.exitY, error)) {
    return std::nullopt;
  }
  return level;
}

std::optional<Level> readLevel(std::string_view line, std::string* error) {
  const std::optional<JsonValue> record = parseJson(line, error);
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
