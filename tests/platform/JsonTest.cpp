#include "platform/Json.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

using platform::Json;

TEST(Json, ReadsMembersAndTreatsAbsentOrWrongTypesAsZero) {
  const Json j = Json::parse(R"({"w":6,"h":"six","e":{"x":6.5,"y":3},"b":[{"x":1}],"t":true})");
  EXPECT_EQ(j["w"].asInt(), 6);
  EXPECT_EQ(j["h"].asInt(), 0);           // a string is not a number
  EXPECT_EQ(j["missing"].asInt(), 0);
  EXPECT_FLOAT_EQ(j["e"]["x"].asFloat(), 6.5f);
  EXPECT_EQ(j["e"]["x"].asInt(), 6);      // truncated
  EXPECT_EQ(j["b"].count(), 1u);
  EXPECT_EQ(j["b"][0]["x"].asInt(), 1);
  EXPECT_TRUE(j["b"][5].isNull());
  EXPECT_TRUE(j["b"][-1].isNull());
  EXPECT_EQ(j["w"][0].count(), 0u);       // indexing a number gives null
  EXPECT_EQ(j["e"]["x"].asText(), "6.5");
  EXPECT_EQ(j["missing"].asText(), "");
  EXPECT_TRUE(j["t"].asBool());
}

TEST(Json, HugeNumbersAreClampedNotWrapped) {
  const Json j = Json::parse(R"({"a":1e30,"b":-1e30,"c":99999999999,"d":18446744073709551615})");
  EXPECT_EQ(j["a"].asInt(), INT32_MAX);
  EXPECT_EQ(j["b"].asInt(), INT32_MIN);
  EXPECT_EQ(j["c"].asInt(), INT32_MAX);
  EXPECT_EQ(j["d"].asInt(), INT32_MAX);
}

TEST(Json, MalformedTextGivesNullAndALogLine) {
  for (const char* text : {"", "{", "{\"w\":}", "nonsense", "[1,2,,]"}) {
    const size_t mark = platform::log::recordedCount();
    const Json j = Json::parse(text, "test-input");
    EXPECT_TRUE(j.isNull()) << text;
    EXPECT_TRUE(platform::log::recordedContains("malformed JSON in test-input", mark)) << text;
  }
}

TEST(Json, WritesCompactTextInInsertionOrder) {
  Json block = Json::object();
  block.set("x", 1).set("y", 3).set("w", 2).set("h", 1);
  Json level = Json::object();
  level.set("b", Json::array().push(block)).set("e", Json::object().set("x", 6).set("y", 3));
  level.set("w", 6).set("h", 6);
  EXPECT_EQ(level.dump(), R"({"b":[{"x":1,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
  EXPECT_EQ(Json::parse(level.dump()), level);
}
