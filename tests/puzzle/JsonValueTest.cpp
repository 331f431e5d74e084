/*
 * Checks the JSON parser and writer, first on a value whose exact output is known, then on
 * malformed texts that must be refused with a message. The last test damages a sound record at
 * random and passes it through the level reader and the solve report, which must both answer
 * whatever the bytes are.
 */
#include "puzzle/JsonValue.h"
#include "puzzle/LevelReader.h"
#include "puzzle/Random.h"
#include "puzzle/SolveReport.h"

#include <gtest/gtest.h>

namespace puzzle {
namespace {

TEST(JsonValue, KeepsMemberOrderAndWritesCompactly) {
  std::string error;
  const auto value = parseJson(R"( { "b" : [ 1 , -2.5 , true , null ] , "a" : "x\"\n\u00e9" } )", &error);
  ASSERT_TRUE(value.has_value()) << error;
  EXPECT_EQ(value->members()[0].first, "b");
  // The escaped e9 comes back as the two UTF-8 bytes c3 a9, while the quote and the line feed are
  // escaped again.
  EXPECT_EQ(dumpJson(*value), "{\"b\":[1,-2.5,true,null],\"a\":\"x\\\"\\n\xc3\xa9\"}");
}

struct Malformed {
  const char* text;
};

class MalformedJson : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedJson, IsRefused) {
  std::string error;
  EXPECT_FALSE(parseJson(GetParam().text, &error).has_value());
  EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

// Among these, 01 has a leading zero, the text with the tab holds a raw control character inside a
// string, and 1 2 has a second value after a complete one.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedJson,
                         ::testing::Values(Malformed{"{"}, Malformed{"{\"a\"}"}, Malformed{"{\"a\":1,}"},
                                           Malformed{"[1 2]"}, Malformed{"01"}, Malformed{"1."}, Malformed{"-"},
                                           Malformed{"\"abc"}, Malformed{"\"\\x\""}, Malformed{"\"\\u12\""},
                                           Malformed{"tru"}, Malformed{"{'a':1}"}, Malformed{"\"a\tb\""},
                                           Malformed{"1 2"}));

// Mangled records must give an answer, never a crash: random bytes changed,
// cut or repeated in a sound record, fed to the reader and the solver.
TEST(JsonValue, MangledRecordsNeverCrash) {
  const std::string sound =
      R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":4,"y":3,"w":1,"h":3},{"x":3,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6,"s":{"moves":3}})";
  // Drawn from JSON punctuation, digits and key letters, so that a changed character often leaves
  // the text close to a readable record.
  const std::string alphabet = "{}[]:,\"-0123456789.eE xyzwhbs\\u";
  Random random(99);
  int readable = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = sound;
    const int edits = random.between(1, 4);
    // An erase can leave nothing, and then there is no position to pick for the next edit.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = size_t(random.below(int(text.size())));
      switch (random.below(4)) {
        case 0: text[at] = alphabet[size_t(random.below(int(alphabet.size())))]; break;
        case 1: text.erase(at, size_t(random.between(1, 8))); break;
        // Repeats a slice in place: in abcd, two characters taken at 1 give abcbcd. A slice
        // running past the end is cut short.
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
  // Some damaged records must still be readable, or the rounds would only have exercised the
  // refusals.
  EXPECT_GT(readable, 0);
}

}  // namespace
}  // namespace puzzle
