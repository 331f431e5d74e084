#include "text/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace text {

size_t characterLength(std::string_view bytes) {
  const auto at = [&](size_t i) { return i < bytes.size() ? uint8_t(bytes[i]) : 0u; };
  const auto follows = [&](size_t i, unsigned lo = 0x80, unsigned hi = 0xbf) { return at(i) >= lo && at(i) <= hi; };
  if (bytes.empty()) return 0;
  const unsigned lead = at(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) return follows(1) ? 2 : 0;
  if (lead >= 0xe0 && lead <= 0xef) {
    // E0 needs A0 and up (no overlong form), ED at most 9F (no surrogate).
    const bool second = lead == 0xe0 ? follows(1, 0xa0) : lead == 0xed ? follows(1, 0x80, 0x9f) : follows(1);
    return second && follows(2) ? 3 : 0;
  }
  if (lead >= 0xf0 && lead <= 0xf4) {
    // F0 needs 90 and up (no overlong form), F4 at most 8F (U+10FFFF).
    const bool second = lead == 0xf0 ? follows(1, 0x90) : lead == 0xf4 ? follows(1, 0x80, 0x8f) : follows(1);
    return second && follows(2) && follows(3) ? 4 : 0;
  }
  return 0;
}

size_t firstInvalid(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = characterLength(bytes.substr(i));
    if (length == 0) return i;
    i += length;
  }
  return std::string_view::npos;
}

namespace {

// Well-formed characters that still break or hide a line: the C1 controls
// (U+0080 to U+009F, among them U+0085, the next-line character) and the
// line and paragraph separators U+2028 and U+2029.
bool breaksLines(std::string_view character) {
  const auto at = [&](size_t i) { return uint8_t(character[i]); };
  if (character.size() == 2) return at(0) == 0xc2 && at(1) <= 0x9f;
  if (character.size() == 3) return at(0) == 0xe2 && at(1) == 0x80 && (at(2) == 0xa8 || at(2) == 0xa9);
  return false;
}

}  // namespace

std::string printable(std::string_view bytes, size_t maxBytes) {
  std::string shown;
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t length = characterLength(bytes.substr(i));
    const unsigned byte = uint8_t(bytes[i]);
    const std::string_view character = bytes.substr(i, length == 0 ? 1 : length);
    const bool escaped = length == 0 || (length == 1 && (byte < 0x20 || byte == 0x7f)) || breaksLines(character);
    const size_t taken = character.size();
    if (i + taken > maxBytes) {
      shown += "...";
      break;
    }
    if (escaped) {
      for (const char c : character) {
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02X", unsigned(uint8_t(c)));
        shown += code;
      }
    } else {
      shown.append(character);
    }
    i += taken;
  }
  return shown;
}

}  // namespace text
