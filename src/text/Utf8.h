#pragma once
// UTF-8 written once for every area: the length of a well-formed character,
// the first malformed byte of a text, and a text made printable for a log
// line or a message. Well-formed means strict UTF-8: no overlong forms, no
// surrogates, nothing above U+10FFFF. Pure C++, no engine.
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Length in bytes (1 to 4) of the well-formed character at the start of
// `bytes`, 0 when it does not start with one (also when `bytes` is empty).
size_t characterLength(std::string_view bytes);

// The offset of the first byte that starts no well-formed character, or
// std::string_view::npos when the whole text is valid UTF-8.
size_t firstInvalid(std::string_view bytes);
inline bool isValid(std::string_view bytes) { return firstInvalid(bytes) == std::string_view::npos; }

// The bytes as valid UTF-8 for a message: well-formed characters as they are;
// control characters (C0 and C1), the line and paragraph separators U+2028
// and U+2029, and every other byte written as \xNN a byte; and at most
// `maxBytes` of the input shown (cut between characters, never inside one,
// and marked with "...").
std::string printable(std::string_view bytes, size_t maxBytes = std::string_view::npos);

}  // namespace text
