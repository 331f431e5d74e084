/*
 * Checks how a record line becomes a level and how the solve report answers for it. A table of bad
 * records is run through both the reader and the report: the reader must name the problem, and the
 * report must turn into an error object. The remaining tests read sound records and compare the
 * report's exact text for a solved level, a level with no solution and a search stopped at its
 * limit.
 */
#include "puzzle/LevelReader.h"
#include "puzzle/SolveReport.h"

#include <gtest/gtest.h>

#include <string>

namespace puzzle {
namespace {

struct BadRecord {
  // Used as the suffix of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  std::string line;
  const char* problem;  // part of the message
};

// Pastes the blocks and the exit in as raw text without checking them, so a caller can break one
// part and keep the rest sound: record("3") gives a block list holding the bare number 3.
std::string record(const std::string& blocks, int w = 6, int h = 6, const std::string& exit = R"({"x":6,"y":3})") {
  return R"({"b":[)" + blocks + R"(],"e":)" + exit + R"(,"w":)" + std::to_string(w) + R"(,"h":)" + std::to_string(h) +
         "}";
}

// Lies in row 3, the row of the default exit in record(), so a case that adds a second block fails
// because of that block alone.
const std::string kRed = R"({"x":0,"y":3,"w":2,"h":1})";

class BadRecords : public ::testing::TestWithParam<BadRecord> {};

TEST_P(BadRecords, AreRefusedWithAReason) {
  const BadRecord& c = GetParam();
  std::string error;
  EXPECT_FALSE(readLevel(c.line, &error).has_value());
  EXPECT_NE(error.find(c.problem), std::string::npos) << "message: " << error;
  // The solve command answers with the same reason instead of a solution.
  const SolveReport report = solveReport(c.line);
  EXPECT_TRUE(report.isError);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // report begins with the error member.
  EXPECT_EQ(report.json.rfind("{\"error\":", 0), 0u) << report.json;
}

// Each case expects a particular message, so the order of the reader's checks matters: ExitMissing
// and WidthMissing also have no blocks, yet the missing member must be the one reported. In
// Overlap the red block covers (0,3) and (1,3) and the 1x2 covers (1,2) and (1,3), so they share
// (1,3). OffBoardFarAway has x at the largest 32-bit int, where x plus w would overflow in int
// arithmetic. DeepNesting opens 100000 arrays, which must be refused for their depth before
// recursion could exhaust the stack.
INSTANTIATE_TEST_SUITE_P(
    Validation, BadRecords,
    ::testing::Values(
        BadRecord{"NotJson", "nonsense", "not valid JSON"},
        BadRecord{"Truncated", R"({"b":[{"x":0,"y":3,"w":2)", "not valid JSON"},
        BadRecord{"EmptyLine", "", "not valid JSON"},
        BadRecord{"TrailingText", record(kRed) + "x", "after the JSON value"},
        BadRecord{"DeepNesting", std::string(100000, '[') + std::string(100000, ']'), "nesting"},
        BadRecord{"RepeatedKey", R"({"w":6,"w":7})", "appears twice"},
        BadRecord{"NotAnObject", "[1,2]", "must be a JSON object"},
        BadRecord{"WidthMissing", R"({"b":[],"e":{"x":6,"y":3},"h":6})", "\"w\" is missing"},
        BadRecord{"WidthText", R"({"b":[],"e":{"x":6,"y":3},"w":"6","h":6})", "\"w\" is not a number"},
        BadRecord{"SizeZero", record(kRed, 0), "board width 0 is outside 1..20"},
        BadRecord{"SizeTooLarge", record(kRed, 6, 21), "board height 21 is outside 1..20"},
        BadRecord{"SizeHuge", R"({"b":[],"e":{"x":6,"y":3},"w":1000000000000,"h":6})", "\"w\" is out of range"},
        BadRecord{"SizeOverflowingDouble", R"({"b":[],"e":{"x":6,"y":3},"w":1e999,"h":6})", "out of range"},
        BadRecord{"SizeFraction", R"({"b":[],"e":{"x":6,"y":3},"w":6.5,"h":6})", "not a whole number"},
        BadRecord{"NoBlocks", record(""), "no red block"},
        BadRecord{"BlocksNotArray", R"({"b":{},"e":{"x":6,"y":3},"w":6,"h":6})", "\"b\" is not an array"},
        BadRecord{"BlockNotObject", record("3"), "block 0: not a JSON object"},
        BadRecord{"BlockFieldMissing", record(R"({"x":0,"y":3,"w":2})"), "block 0: \"h\" is missing"},
        BadRecord{"RedNotFirst", record(R"({"x":0,"y":1,"w":1,"h":3})"), "the red block must be 2x1"},
        BadRecord{"BlockSizeZero", record(kRed + R"(,{"x":3,"y":0,"w":0,"h":0})"), "block 1 has size 0x0"},
        BadRecord{"BlockSquare", record(kRed + R"(,{"x":3,"y":0,"w":2,"h":2})"), "no block shape"},
        BadRecord{"BlockTooLong", record(kRed + R"(,{"x":0,"y":0,"w":4,"h":1})"), "no block shape"},
        BadRecord{"BlockHuge", record(kRed + R"(,{"x":0,"y":0,"w":1,"h":2000000000})"), "no block shape"},
        BadRecord{"OffBoardRight", record(kRed + R"(,{"x":5,"y":0,"w":2,"h":1})"), "does not fit"},
        BadRecord{"OffBoardTop", record(kRed + R"(,{"x":3,"y":4,"w":1,"h":3})"), "does not fit"},
        BadRecord{"OffBoardNegative", record(kRed + R"(,{"x":-1,"y":0,"w":1,"h":2})"), "does not fit"},
        BadRecord{"OffBoardFarAway", record(kRed + R"(,{"x":2147483647,"y":0,"w":2,"h":1})"), "does not fit"},
        BadRecord{"Overlap", record(kRed + R"(,{"x":1,"y":2,"w":1,"h":2})"), "block 1 overlaps block 0 at cell (1,3)"},
        BadRecord{"ExitMissing", R"({"b":[],"w":6,"h":6})", "\"e\" is missing"},
        BadRecord{"ExitOffTheRedRow", record(kRed, 6, 6, R"({"x":6,"y":2})"), "not on the red block's row"},
        BadRecord{"ExitBeyondTheBoard", record(kRed, 6, 6, R"({"x":9,"y":3})"), "goal off the board"},
        BadRecord{"ExitFraction", record(kRed, 6, 6, R"({"x":6.5,"y":3})"), "exit \"x\" is not a whole number"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LevelReader, ReadsTheEditorsExample) {
  std::string error;
  const auto level =
      readLevel(R"({"b":[{"x":1,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})", &error);
  ASSERT_TRUE(level.has_value()) << error;
  EXPECT_EQ(level->width, 6);
  EXPECT_EQ(level->height, 6);
  ASSERT_EQ(level->blocks.size(), 2u);
  EXPECT_EQ(level->blocks[1], (Block{3, 2, 1, 3}));
  // The exit's x is the board's width, one past the last column 5.
  EXPECT_EQ(level->exitX, 6);
  EXPECT_EQ(level->exitY, 3);
}

// What counts is the value and not its spelling: 6.0 is accepted here while 6.5 is refused in the
// table above. The member "s" is not needed to read a level and must not disturb it.
TEST(LevelReader, AcceptsWholeNumbersWrittenAsDecimalsAndExtraMembers) {
  std::string error;
  const auto level =
      readLevel(R"({"w":6.0,"h":6,"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"s":{"moves":1}})", &error);
  ASSERT_TRUE(level.has_value()) << error;
  EXPECT_EQ(level->width, 6);
}

TEST(SolveReport, WritesMovesAndSteps) {
  const SolveReport solved =
      solveReport(R"({"b":[{"x":1,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})");
  // A step is the block's x and y before the move, then the signed distance. The 1x3 covers rows 2
  // to 4; moving it by 1 the other way would still cover row 3, so it goes by -2 to rows 0 to 2.
  // The red block then slides from x 1 to x 4.
  EXPECT_EQ(solved.json, R"({"moves":2,"solution":[[3,2,-2],[1,3,3]]})");
  EXPECT_FALSE(solved.isError);
  const SolveReport stuck =
      solveReport(R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":4,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
  // Having no solution is a finished answer, so moves is null and the error flag stays off.
  EXPECT_EQ(stuck.json, R"({"moves":null})");
  EXPECT_FALSE(stuck.isError);
  SolveOptions tiny;
  // Two states are too few for this 2-move level; a stopped search must be told as an error and
  // not as a level without a solution.
  tiny.maxStates = 2;
  EXPECT_EQ(
      solveReport(R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})", tiny)
          .json.rfind("{\"error\":\"search stopped after", 0),
      0u);
}

}  // namespace
}  // namespace puzzle
