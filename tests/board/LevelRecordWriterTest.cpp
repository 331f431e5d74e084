/*
 * Checks the text that a level is saved as. Blocks and exit are turned into JSON first and placed
 * in the BlockLevel, whose own SaveToJSON then wraps them. Comparing dumped text makes key order
 * and spacing part of the format.
 */
#include "board/LevelRecord.h"

#include <gtest/gtest.h>

namespace {

platform::Json node(int x, int y, int w, int h) {
  BlockNode block;
  block.x = x;
  block.y = y;
  block.w = w;
  block.h = h;
  return block.SaveToJSON();
}

TEST(LevelRecordWriter, WritesTheEditorsExampleByteForByte) {
  BlockLevel level;
  level.b.push(node(1, 3, 2, 1));
  level.b.push(node(3, 2, 1, 3));
  ExitArea exit;
  exit.x = 6;
  exit.y = 3;
  level.e = exit.SaveToJSON();
  level.w = 6;
  level.h = 6;

  EXPECT_EQ(level.SaveToJSON().dump(),
            R"({"b":[{"x":1,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})");
}

TEST(LevelRecordWriter, KeysFollowTheRecordOrderWhateverTheFieldOrder) {
  EXPECT_EQ(node(4, 5, 6, 7).dump(), R"({"x":4,"y":5,"w":6,"h":7})");
  ExitArea exit;
  // Set in the opposite order to the output, to show that assignment order does not reach the
  // text.
  exit.y = 2;
  exit.x = 9;
  EXPECT_EQ(exit.SaveToJSON().dump(), R"({"x":9,"y":2})");
}

TEST(LevelRecordWriter, ReadsBackWithTheGamesReader) {
  BlockLevel level;
  level.b.push(node(0, 3, 2, 1));
  ExitArea exit;
  exit.x = 6;
  exit.y = 3;
  level.e = exit.SaveToJSON();
  level.w = 6;
  level.h = 6;
  // Parses the dumped text instead of using the JSON object directly, so the check covers what
  // would really be stored.
  const platform::Json back = platform::Json::parse(level.SaveToJSON().dump());
  EXPECT_EQ(back["w"].asInt(), 6);
  EXPECT_EQ(back["b"].count(), 1u);
  EXPECT_EQ(back["b"][0]["y"].asInt(), 3);
  EXPECT_FLOAT_EQ(back["e"]["x"].asFloat(), 6.0f);
}

}  // namespace
