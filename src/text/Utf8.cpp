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

std::string printable(std::string_view bytes, size_t maxBytes) {
  std::string shown;
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t length = characterLength(bytes.substr(i));
    const unsigned byte = uint8_t(bytes[i]);
    const bool escaped = length == 0 || (length == 1 && (byte < 0x20 || byte == 0x7f));
    const size_t taken = escaped ? 1 : length;
    if (i + taken > maxBytes) {
      shown += "...";
      break;
    }
    if (escaped) {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      shown += code;
    } else {
      shown.append(bytes.substr(i, length));
    }
    i += taken;
  }
  return shown;
}

}  // namespace text
