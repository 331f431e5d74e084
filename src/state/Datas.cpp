/*
 * Reads the current difficulty's pack as text, cuts it into lines and parses a single line on
 * request, so a broken record affects only its own level. The lines are copies and outlive the
 * object that loaded them.
 */
#include "state/Datas.h"

#include "platform/Log.h"
#include "platform/resources/Resources.h"
#include "puzzle/Record.h"
#include "state/GameData.h"

std::vector<std::string> Datas::getData(std::string_view dataName) {
  // Emptied first, so a failed load leaves nothing from the previous pack.
  data.clear();
  datas.clear();
  const std::string path = packPath(dataName);
  std::optional<std::string> text = platform::Resources::loadText(path);
  if (!text) {
    platform::log::error("level pack \"{}\" is missing", path);
    return {};
  }
  datas = std::move(*text);
  return splitLines(datas);
}

std::string Datas::packPath(std::string_view dataName) {
  return std::string(dataName) + "/" + std::to_string(GameData::difficulty);
}

// "a\nb\n" gives "a", "b" and "", and empty text gives one empty line, so the result is never
// empty.
std::vector<std::string> Datas::splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (true) {
    const size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(begin));
      return lines;
    }
    lines.emplace_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
}

std::optional<platform::Json> Datas::readRecord(const std::vector<std::string>& lines, int32_t level,
                                                std::string_view packName) {
  // With 50 lines, levels 0 to 49 pass.
  if (level < 0 || size_t(level) >= lines.size()) {
    platform::log::error("level {} is not in pack \"{}\" ({} lines)", level, packName, lines.size());
    return std::nullopt;
  }
  const std::string origin = std::string(packName) + " line " + std::to_string(level);
  // The same parser as the level tools: a repeated key or absurd nesting is
  // refused here too, and the record then reads as null.
  std::string error;
  std::optional<puzzle::Record> record = puzzle::parseRecord(lines[size_t(level)], &error);
  if (!record) {
    platform::log::error("{}: malformed JSON: {}", origin, error);
    // A null record, not nullopt: GameData::resetData returns early on nullopt but carries on with
    // null.
    return platform::Json();
  }
  return platform::Json(std::move(*record));
}
