#pragma once
// The one model of a level record, shared by the game and the level tools: an
// nlohmann ordered tree (members stay in the order written, which the record
// format fixes), one parser, and the two ways of reading its whole numbers.
// The tools read strictly and say what is wrong; the game reads leniently, so
// that a slip in a hand-edited record gives a playable board and a log line.
#include "puzzle/Level.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace puzzle {

using Record = nlohmann::ordered_json;

// More levels of nesting than this are refused while parsing; a record needs three.
inline constexpr int kMaxRecordDepth = 64;
// A longer text is refused before parsing: a 20 x 20 board takes a few kilobytes.
inline constexpr size_t kMaxRecordBytes = size_t(1) << 20;

// Parses one complete JSON text in time and memory linear in its length.
// Refuses malformed text, a key repeated within one object, nesting beyond
// kMaxRecordDepth (before any deeper value is built) and a text longer than
// kMaxRecordBytes, with a message in `error` that is valid UTF-8.
std::optional<Record> parseRecord(std::string_view text, std::string* error);

// The bytes as valid UTF-8 for a message: well-formed characters as they are,
// every other byte written as \xNN, and at most `maxBytes` of the input shown
// (cut between characters, never inside one, and marked with "...").
std::string printableText(std::string_view bytes, size_t maxBytes = std::string_view::npos);

// Compact text: no whitespace, members in order.
std::string dumpRecord(const Record& record);

// The record of a level with its minimum, as the level tools write pack lines:
// members b, e, w, h, s in that order, {"moves":N} under "s", compact.
std::string levelRecordLine(const Level& level, int moves);

// Strict: the whole number under `key` of `object` into `out`. False, with a
// message naming `owner` + the key, when absent, not a number, beyond the
// range of int or with a fraction.
bool readWholeStrict(const Record& object, std::string_view key, std::string_view owner, int& out, std::string* error);

// Lenient: absent reads 0 silently; not a number reads 0; a fraction is
// truncated and a value beyond 32 bits clamped. `problem` says what was
// changed (empty when the value was read as written or was absent).
struct LenientWhole {
  int32_t value = 0;
  std::string problem;
};
LenientWhole readWholeLenient(const Record& object, std::string_view key);

}  // namespace puzzle
