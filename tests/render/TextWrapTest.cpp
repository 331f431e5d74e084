/*
 * Checks line breaking with made-up measuring functions in place of a font, so the expected lines
 * can be worked out by counting. The first test covers newlines, words and overlong words, and the
 * second covers malformed UTF-8.
 */
#include "platform/render/TextWrap.h"

#include <gtest/gtest.h>

using platform::render::wrapText;
using Lines = std::vector<std::string>;

namespace {

// Ten pixels per character, counting UTF-8 sequences as one character.
int tenPerCharacter(std::string_view text) {
  int characters = 0;
  // UTF-8 continuation bytes have the top bits 10, so skipping them counts one per character: C3
  // A9 measures 10, not 20.
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters * 10;
}

}  // namespace

TEST(TextWrap, BreaksAtNewlinesWordsAndInsideOverlongWords) {
  const struct {
    const char* what;
    const char* text;
    // Zero means no limit, though newlines still break.
    int maxWidth;
    Lines lines;
  } cases[] = {
      {"fits", "one two", 100, {"one two"}},
      {"no limit", "one two three four", 0, {"one two three four"}},
      {"newlines kept", "a\nb\n\nc", 0, {"a", "b", "", "c"}},
      {"trailing newline gives an empty line", "a\n", 0, {"a", ""}},
      {"CRLF is one break", "a\r\nb", 0, {"a", "b"}},
      {"words move to the next line", "one two three", 70, {"one two", "three"}},
      {"exact width fits", "abc def", 70, {"abc def"}},
      {"wrapping inside paragraphs", "aa bb\ncc dd", 30, {"aa", "bb", "cc", "dd"}},
      {"long word is cut", "abcdefgh", 30, {"abc", "def", "gh"}},
      {"cut word's tail joins the next word", "abcde f", 30, {"abc", "de", "f"}},
      {"UTF-8 is cut between characters", "\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
      {"narrower than one character still ends", "abc", 5, {"a", "b", "c"}},
  };
  // In the row with "one two three" at 70, "one two" is 7 characters and fits exactly, while
  // adding "three" would need 130. The space at the break belongs to neither line.
  for (const auto& c : cases) EXPECT_EQ(wrapText(c.text, c.maxWidth, tenPerCharacter), c.lines) << c.what;
}

TEST(TextWrap, BrokenUtf8IsCutByteByByteWithoutLoopingForever) {
  // A lead byte promising more bytes than remain, then a stray continuation.
  const Lines lines = wrapText(
      "\xE2\x82"
      "ab\x80",
      10, [](std::string_view t) { return int(t.size()) * 10; });
  std::string joined;
  for (const auto& line : lines) joined += line;
  // The joined lines must equal the input, so no byte is lost or repeated. The literal is split
  // because "ab" would otherwise be read as part of the hex escape.
  EXPECT_EQ(joined,
            "\xE2\x82"
            "ab\x80");
  EXPECT_EQ(lines.size(), 5u);
}
