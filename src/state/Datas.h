#pragma once
// Loader of level packs. A pack is the text resource dataName + "/" +
// difficulty ("slidora/0" ... "slidora/4") with one level record per line;
// line i is level i. The text is split at every line feed and nothing else is
// removed, so a line feed after the last record gives one more, empty, line.
// The resource is read again on every call; nothing is cached.
//
//   const std::vector<std::string> lines = Datas().getData("slidora");
//   std::optional<platform::Json> record =
//       Datas::readRecord(lines, cLevel, Datas::packPath("slidora"));
#include "platform/DataObject.h"
#include "platform/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Datas : public platform::DataObject {
 public:
  // The text of the resource last loaded (empty before a load or when missing).
  std::string datas;
  // Made empty by getData; nothing fills it.
  std::map<std::string, std::map<std::string, std::string>> data;

  // The lines of the pack dataName + "/" + the current difficulty of GameData.
  // A missing pack gives no lines and an error in the log.
  std::vector<std::string> getData(std::string_view dataName);

  // The resource path of the pack of the current difficulty: "slidora/2".
  static std::string packPath(std::string_view dataName);

  // Splits at every line feed, keeping empty pieces.
  static std::vector<std::string> splitLines(std::string_view text);

  // Line `level` of a pack parsed as JSON. Nothing (with an error in the log)
  // when the index is outside the pack; malformed text parses to null (also
  // logged). `packName` only names the pack in log lines (see packPath).
  static std::optional<platform::Json> readRecord(const std::vector<std::string>& lines, int32_t level,
                                                  std::string_view packName);
};
