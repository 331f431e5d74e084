#include "puzzle/LevelReader.h"
#include "puzzle/Random.h"
#include "puzzle/Record.h"
#include "puzzle/SolveReport.h"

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
