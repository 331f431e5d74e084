#include "puzzle/LevelReader.h"
#include "puzzle/Random.h"
#include "puzzle/Record.h"
#include "puzzle/SolveReport.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

namespace puzzle {
namespace {

TEST(Record, KeepsMemberOrderAndWritesCompactly) {
  std::string error;
  const auto value = parseRecord(R"( { "b" : [ 1 , -2.5 , true , null ] , "a" : "x\"\n\u00e9" } )", &error);
  ASSERT_TRUE(value.has_value()) << error;
  EXPECT_EQ(value->begin().key(), "b");
  EXPECT_EQ(dumpRecord(*value), "{\"b\":[1,-2.5,true,null],\"a\":\"x\\\"\\n\xc3\xa9\"}");
}

TEST(Record, RefusesRepeatedKeysAndDeepNestingWithAMessage) {
  std::string error;
  EXPECT_FALSE(parseRecord(R"({"w":6,"b":[{"x":1,"x":2}]})", &error));
  EXPECT_NE(error.find("the key \"x\" appears twice"), std::string::npos) << error;
  // The same key in two objects is no repetition.
  EXPECT_TRUE(parseRecord(R"({"e":{"x":1},"b":[{"x":2}]})", &error));

  const std::string deep = std::string(kMaxRecordDepth + 1, '[') + std::string(kMaxRecordDepth + 1, ']');
  EXPECT_FALSE(parseRecord(deep, &error));
  EXPECT_NE(error.find("nesting deeper than"), std::string::npos) << error;
  const std::string allowed = std::string(kMaxRecordDepth, '[') + std::string(kMaxRecordDepth, ']');
  EXPECT_TRUE(parseRecord(allowed, &error)) << error;
}

// What went wrong is told by the parser's error kind, not guessed from its
// wording: a text cut short is no "text after the value".
TEST(Record, NamesTheKindOfSyntaxError) {
  struct Case {
    const char* text;
    const char* says;
    const char* neverSays;
  };
  const Case cases[] = {
      {R"({"b":[{"x":0,)", "the text ends before the JSON value does", "after the JSON value"},
      {R"({"w")", "the text ends before the JSON value does", "after the JSON value"},
      {"\"abc", "the text ends before the JSON value does", "after the JSON value"},
      {"", "the text ends before the JSON value does", "after the JSON value"},
      {R"({"w":6} x)", "unexpected text after the JSON value", "ends before"},
      {"1 2", "unexpected text after the JSON value", "ends before"},
      {R"({"w":6}})", "unexpected text after the JSON value", "ends before"},
      {R"({"w":1e999})", "a number is out of range", "after the JSON value"},
      {R"({"w":x})", "invalid literal", "after the JSON value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(parseRecord(c.text, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find(c.neverSays), std::string::npos) << error;
  }
}

bool isValidUtf8(const std::string& bytes) { return text::isValid(bytes); }

// Messages quote the input; they stay valid UTF-8 whatever bytes it holds,
// so an answer line of the tools is always valid JSON text.
TEST(Record, MessagesAreValidUtf8WhateverTheInput) {
  const std::string texts[] = {
      "{\"w\":\xff\xfe}",          // bytes that start no character
      "{\"w\":\xc3\xa9}",          // a whole character where a value belongs
      "{\"w\":1,\"\xe2\x82\":2}",  // a character cut short inside a key
      "{\"w\":6}\xf0\x9f\x98",     // trailing bytes of a cut character
      "{\"w\":\x1b[31m}",          // a terminal control sequence
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(printableText(text));
    std::string error;
    EXPECT_FALSE(parseRecord(text, &error));
    EXPECT_TRUE(isValidUtf8(error)) << printableText(error);
    EXPECT_EQ(error.find('\x1b'), std::string::npos);
    EXPECT_TRUE(isValidUtf8(solveReport(text).json));
  }
}

TEST(Record, PrintableTextKeepsCharactersWholeAndEscapesTheRest) {
  struct Case {
    std::string bytes;
    size_t maxBytes;
    std::string shown;
  };
  const Case cases[] = {
      {"plain", std::string::npos, "plain"},
      {"\xc3\xa9t\xc3\xa9", std::string::npos, "\xc3\xa9t\xc3\xa9"},
      {"a\xff"
       "b",
       std::string::npos, "a\\xFFb"},
      {"\xed\xa0\x80", std::string::npos, "\\xED\\xA0\\x80"},  // a surrogate is no character
      {"\xc0\xaf", std::string::npos, "\\xC0\\xAF"},           // nor an overlong form
      {"tab\there", std::string::npos, "tab\\x09here"},
      {"ab\xe2\x82\xac", 4, "ab..."},  // the euro sign does not fit whole: not cut
      {"ab\xe2\x82\xac", 5, "ab\xe2\x82\xac"},
      {"abcdef", 3, "abc..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(printableText(c.bytes, c.maxBytes), c.shown);
  }
}

// A record line far longer than any board is refused before parsing.
TEST(Record, RefusesATextLongerThanARecordCanBe) {
  std::string blocks;
  while (blocks.size() <= kMaxRecordBytes) blocks += R"({"x":0,"y":3,"w":2,"h":1},)";
  const std::string text = R"({"b":[)" + blocks + R"({"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";
  std::string error;
  EXPECT_FALSE(parseRecord(text, &error));
  EXPECT_NE(error.find("more than the 1048576 a record may have"), std::string::npos) << error.substr(0, 200);
  // The largest real boards are far below the limit and read as before.
  const std::string wide = R"({"b":[)" + blocks.substr(0, blocks.size() / 2) + R"({"x":0,"y":3,"w":2,"h":1}]})";
  ASSERT_LT(wide.size(), kMaxRecordBytes);
  const auto read = parseRecord(wide, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_GT((*read)["b"].size(), 10000u);
}

// The two reading policies over one parsed record: the tools refuse what the
// game reads leniently, and both agree on a sound value.
TEST(Record, StrictAndLenientWholeNumbers) {
  struct Case {
    const char* record;
    bool strictReads;
    const char* strictError;
    int32_t lenientValue;
    const char* lenientProblem;
  };
  const Case cases[] = {
      {R"({"w":6})", true, "", 6, ""},
      {R"({})", false, "\"w\" is missing", 0, ""},
      {R"({"w":null})", false, "\"w\" is not a number", 0, ""},
      {R"({"w":"6"})", false, "\"w\" is not a number", 0, "\"w\" is not a number; read as 0"},
      {R"({"w":6.5})", false, "\"w\" is not a whole number", 6, "is not a 32-bit whole number; read as 6"},
      {R"({"w":-6.5})", false, "\"w\" is not a whole number", -6, "read as -6"},
      {R"({"w":6.0})", true, "", 6, ""},
      {R"({"w":1e12})", false, "\"w\" is out of range", INT32_MAX, "read as 2147483647"},
      {R"({"w":-1e12})", false, "\"w\" is out of range", INT32_MIN, "read as -2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    std::string error;
    const auto record = parseRecord(c.record, &error);
    ASSERT_TRUE(record) << error;
    int strict = -1;
    EXPECT_EQ(readWholeStrict(*record, "w", "", strict, &error), c.strictReads);
    if (c.strictReads) {
      EXPECT_EQ(strict, c.lenientValue);
    } else {
      EXPECT_NE(error.find(c.strictError), std::string::npos) << error;
    }
    const LenientWhole lenient = readWholeLenient(*record, "w");
    EXPECT_EQ(lenient.value, c.lenientValue);
    if (*c.lenientProblem) {
      EXPECT_NE(lenient.problem.find(c.lenientProblem), std::string::npos) << lenient.problem;
    } else {
      EXPECT_EQ(lenient.problem, "");
    }
  }
}

struct Malformed {
  const char* text;
};

class MalformedRecord : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedRecord, IsRefused) {
  std::string error;
  EXPECT_FALSE(parseRecord(GetParam().text, &error).has_value());
  EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Texts, MalformedRecord,
                         ::testing::Values(Malformed{"{"}, Malformed{"{\"a\"}"}, Malformed{"{\"a\":1,}"},
                                           Malformed{"[1 2]"}, Malformed{"01"}, Malformed{"1."}, Malformed{"-"},
                                           Malformed{"\"abc"}, Malformed{"\"\\x\""}, Malformed{"\"\\u12\""},
                                           Malformed{"tru"}, Malformed{"{'a':1}"}, Malformed{"\"a\tb\""},
                                           Malformed{"1 2"}));

// Mangled records must give an answer, never a crash: random bytes changed,
// cut or repeated in a sound record, fed to the reader and the solver.
TEST(Record, MangledRecordsNeverCrash) {
  const std::string sound =
      R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":4,"y":3,"w":1,"h":3},{"x":3,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6,"s":{"moves":3}})";
  const std::string alphabet = "{}[]:,\"-0123456789.eE xyzwhbs\\u";
  Random random(99);
  int readable = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = sound;
    const int edits = random.between(1, 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = size_t(random.below(int(text.size())));
      switch (random.below(4)) {
        case 0: text[at] = alphabet[size_t(random.below(int(alphabet.size())))]; break;
        case 1: text.erase(at, size_t(random.between(1, 8))); break;
        case 2: text.insert(at, text.substr(at, size_t(random.between(1, 12)))); break;
        default: text[at] = char(random.below(256)); break;
      }
    }
    std::string error;
    if (readLevel(text, &error)) {
      ++readable;
    } else {
      EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(solveReport(text).json.front(), '{');
  }
  EXPECT_GT(readable, 0);
}

}  // namespace
}  // namespace puzzle
