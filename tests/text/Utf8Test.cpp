#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each boundary of strict UTF-8 from both sides: the shortest and longest
// form of each length, the overlong forms, the surrogates, the end of
// Unicode, and sequences cut short or broken by a byte that does not follow.
TEST(Utf8, CharacterLengthAcceptsExactlyTheWellFormedCharacters) {
  struct Case {
    std::string bytes;
    size_t length;
  };
  const Case cases[] = {
      {"", 0},
      {"a", 1},
      {std::string(1, '\0'), 1},
      {"\x7f", 1},
      {"\x80", 0},              // a continuation byte alone
      {"\xc0\x80", 0},          // overlong NUL
      {"\xc1\xbf", 0},          // overlong U+007F
      {"\xc2\x80", 2},          // U+0080, the first two-byte character
      {"\xdf\xbf", 2},          // U+07FF
      {"\xc3", 0},              // cut short
      {"\xc3\x41", 0},          // the second byte does not follow
      {"\xe0\x9f\xbf", 0},      // overlong U+07FF
      {"\xe0\xa0\x80", 3},      // U+0800
      {"\xed\x9f\xbf", 3},      // U+D7FF, just below the surrogates
      {"\xed\xa0\x80", 0},      // U+D800, a surrogate
      {"\xed\xbf\xbf", 0},      // U+DFFF
      {"\xee\x80\x80", 3},      // U+E000
      {"\xef\xbf\xbf", 3},      // U+FFFF
      {"\xe2\x82", 0},          // the euro sign cut short
      {"\xf0\x8f\xbf\xbf", 0},  // overlong U+FFFF
      {"\xf0\x90\x80\x80", 4},  // U+10000
      {"\xf4\x8f\xbf\xbf", 4},  // U+10FFFF, the last character
      {"\xf4\x90\x80\x80", 0},  // above U+10FFFF
      {"\xf5\x80\x80\x80", 0},  // no lead byte at all
      {"\xff", 0},
      {"\xf0\x9f\x98", 0},  // four bytes cut to three
      {"\xc3\xa9tail", 2},  // only the first character counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::printable(c.bytes));
    EXPECT_EQ(text::characterLength(c.bytes), c.length);
  }
}

TEST(Utf8, FirstInvalidNamesTheFirstBadByte) {
  struct Case {
    std::string bytes;
    size_t at;
  };
  constexpr size_t valid = std::string_view::npos;
  const Case cases[] = {
      {"", valid},
      {"plain", valid},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", valid},
      {"ab\xff", 2},
      {"\xc3\xa9\xed\xa0\x80", 2},  // after a good character, a surrogate
      {"ok\xe2\x82", 2},            // the text ends inside a character
      {"a\xc3\xa9\x80", 3},         // a stray continuation after a whole one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::printable(c.bytes));
    EXPECT_EQ(text::firstInvalid(c.bytes), c.at);
    EXPECT_EQ(text::isValid(c.bytes), c.at == valid);
  }
}

// Whatever the input, the printable form is valid UTF-8 and never longer
// than four bytes for each input byte plus the cut mark.
TEST(Utf8, PrintableIsValidForEveryByte) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += char(b);
  const std::string shown = text::printable(every);
  EXPECT_TRUE(text::isValid(shown));
  EXPECT_LE(shown.size(), every.size() * 4);
  for (size_t cut = 0; cut <= every.size(); cut += 37) {
    SCOPED_TRACE(cut);
    EXPECT_TRUE(text::isValid(text::printable(every, cut)));
  }
}

// Every character that could end or hide a line comes out as \xNN bytes;
// other characters, however rare, stay as they are.
TEST(Utf8, PrintableEscapesWhatBreaksALineAndKeepsTheRest) {
  struct Case {
    const char* bytes;
    const char* shown;
  } cases[] = {
      {"plain", "plain"},
      {"a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d"},
      {"next\xc2\x85line", "next\\xC2\\x85line"},                                    // U+0085
      {"c1 \xc2\x80 \xc2\x9f", "c1 \\xC2\\x80 \\xC2\\x9F"},                          // the ends of the C1 controls
      {"line\xe2\x80\xa8sep", "line\\xE2\\x80\\xA8sep"},                             // U+2028
      {"para\xe2\x80\xa9sep", "para\\xE2\\x80\\xA9sep"},                             // U+2029
      {"nbsp\xc2\xa0 \xc3\xa9 \xe2\x80\xa6", "nbsp\xc2\xa0 \xc3\xa9 \xe2\x80\xa6"},  // U+00A0, é, …
      {"stray \xff\xfe", "stray \\xFF\\xFE"},
      {"cut \xe2\x80", "cut \\xE2\\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(text::printable(c.bytes), c.shown);
  }
}

}  // namespace
