/*
 * Checks that JSON text is read into a tree, queried without exceptions, and written back in a
 * stable order. Bad input shows in two ways, a null value and a line in the log, and the tests
 * look at both. The log is shared by all tests in the process, so they note its length before
 * parsing and search only from there.
 */
#include "platform/Json.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

using platform::Json;

// A failed lookup gives a null value that can itself be indexed or converted, so a chain of
// lookups needs no check at each step.
TEST(Json, ReadsMembersAndTreatsAbsentOrWrongTypesAsZero) {
  const Json j = Json::parse(R"({"w":6,"h":"six","e":{"x":6.5,"y":3},"b":[{"x":1}],"t":true})");
  EXPECT_EQ(j["w"].asInt(), 6);
  EXPECT_EQ(j["h"].asInt(), 0);  // a string is not a number
  EXPECT_EQ(j["missing"].asInt(), 0);
  EXPECT_FLOAT_EQ(j["e"]["x"].asFloat(), 6.5f);
  EXPECT_EQ(j["e"]["x"].asInt(), 6);  // truncated
  EXPECT_EQ(j["b"].count(), 1u);
  EXPECT_EQ(j["b"][0]["x"].asInt(), 1);
  EXPECT_TRUE(j["b"][5].isNull());
  // A negative index is handled like one past the end and doesn't count from the back.
  EXPECT_TRUE(j["b"][-1].isNull());
  EXPECT_EQ(j["w"][0].count(), 0u);  // indexing a number gives null
  EXPECT_EQ(j["e"]["x"].asText(), "6.5");
  EXPECT_EQ(j["missing"].asText(), "");
  EXPECT_TRUE(j["t"].asBool());
}

TEST(Json, HugeNumbersAreClampedNotWrapped) {
  // The last number is 2^64 - 1, whose low 32 bits are all ones; plain narrowing would give -1
  // instead of the largest int.
  const Json j = Json::parse(R"({"a":1e30,"b":-1e30,"c":99999999999,"d":18446744073709551615})");
  EXPECT_EQ(j["a"].asInt(), INT32_MAX);
  EXPECT_EQ(j["b"].asInt(), INT32_MIN);
  EXPECT_EQ(j["c"].asInt(), INT32_MAX);
  EXPECT_EQ(j["d"].asInt(), INT32_MAX);
}

TEST(Json, MalformedTextGivesNullAndALogLine) {
  for (const char* text : {"", "{", "{\"w\":}", "nonsense", "[1,2,,]"}) {
    // Every pass expects the same message, so without the mark the line from the first bad text
    // would satisfy the later ones.
    const size_t mark = platform::log::recordedCount();
    const Json j = Json::parse(text, "test-input");
    EXPECT_TRUE(j.isNull()) << text;
    EXPECT_TRUE(platform::log::recordedContains("malformed JSON in test-input", mark)) << text;
  }
}

TEST(Json, NestingBeyondTheLimitIsRefusedWhileParsing) {
  // Exactly kMaxDepth open arrays must still parse; the loop below begins one deeper.
  const std::string allowed = std::string(Json::kMaxDepth, '[') + std::string(Json::kMaxDepth, ']');
  EXPECT_TRUE(Json::parse(allowed).isArray());
  // At ten million levels, a parser making one nested call per bracket would exhaust the stack, so
  // refusal has to come during the descent and not after it.
  for (const size_t depth : {size_t(Json::kMaxDepth) + 1, size_t(100000), size_t(10000000)}) {
    SCOPED_TRACE(depth);
    const size_t mark = platform::log::recordedCount();
    EXPECT_TRUE(Json::parse(std::string(depth, '[') + std::string(depth, ']'), "deep").isNull());
    EXPECT_TRUE(platform::log::recordedContains("malformed JSON in deep: nesting deeper than 256", mark));
  }
}

// A key given twice keeps its last value, in small and in large objects, and
// the members keep their first place.
TEST(Json, ARepeatedKeyKeepsItsLastValue) {
  EXPECT_EQ(Json::parse(R"({"a":1,"b":2,"a":3})").dump(), R"({"a":3,"b":2})");
  std::string large = "{";
  // Leaves a trailing comma, which the two repeated keys on the next line rely on.
  for (int i = 0; i < 40; ++i) large += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  large += "\"k5\":\"again\",\"k39\":null}";
  const Json j = Json::parse(large);
  // 42 members are written, but k5 and k39 repeat, leaving 40. A null value still counts as a
  // member.
  EXPECT_EQ(j.count(), 40u);
  EXPECT_EQ(j["k5"].asText(), "again");
  EXPECT_TRUE(j["k39"].isNull());
  EXPECT_EQ(j.tree().begin().key(), "k0");
}

// The log line quotes the start of the text as valid UTF-8, never cutting a
// character in half.
TEST(Json, TheLoggedExcerptIsValidUtf8) {
  // The two-byte character fills bytes 80 and 81, so a cut after 80 bytes would split it. The
  // excerpt must stop at the 79 letters before it.
  const std::string text = std::string(79, 'x') + "\xc3\xa9 and a stray \xff byte";
  const size_t mark = platform::log::recordedCount();
  EXPECT_TRUE(Json::parse(text, "excerpt").isNull());
  const auto lines = platform::log::recorded();
  ASSERT_FALSE(lines.empty());
  const std::string& line = lines.back();
  EXPECT_TRUE(platform::log::recordedContains(std::string(79, 'x') + "...", mark)) << line;
  EXPECT_EQ(line.find('\xc3'), std::string::npos) << line;
  // Valid multi-byte characters pass through unchanged; a stray byte and a control character
  // become visible escapes.
  EXPECT_EQ(platform::log::printable("a\xc3\xa9\xff\x01"), "a\xc3\xa9\\xFF\\x01");
}

TEST(Json, WritesCompactTextInInsertionOrder) {
  Json block = Json::object();
  // Neither w before h nor x before w is alphabetical, so sorted keys would fail the comparison
  // below.
  block.set("x", 1).set("y", 3).set("w", 2).set("h", 1);
  Json level = Json::object();
  level.set("b", Json::array().push(block)).set("e", Json::object().set("x", 6).set("y", 3));
  level.set("w", 6).set("h", 6);
  EXPECT_EQ(level.dump(), R"({"b":[{"x":1,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
  // Reading the output back must give an equal tree, so nothing is lost on the way through text.
  EXPECT_EQ(Json::parse(level.dump()), level);
}
