/*
 * Checks the pack checker, which takes whole pack texts with their rules and reports the first
 * problem by pack name and line. Most cases start from three small sound levels and spoil one
 * thing by text replacement, so the expected message points at one rule. Two further tests make a
 * level's search run out of memory, once by the checker's own budget and once by a process limit.
 * The last ones look up rules by file name and run the shipped packs through the whole check.
 */
#include "puzzle/PackCheck.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace puzzle {
namespace {

// Three sound levels of 1, 2 and 3 moves, written as the pack writer does.
const std::string kOne = R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6,"s":{"moves":1}})";
// The 1x3 covers rows 2 to 4 of column 3; it must go down by 2 before the red block can pass.
const std::string kTwo =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6,"s":{"moves":2}})";
// The 1x3 in column 4 must go down to rows 0 to 2, but the 2x1 covers (4,0). So the 2x1 goes left
// first, then the 1x3 down, then the red block out.
const std::string kThree =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":4,"y":3,"w":1,"h":3},{"x":3,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6,"s":{"moves":3}})";

// Ends every line with a line feed, the last one too, as the checker demands. An empty string in
// the list becomes an empty line.
std::string pack(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The default range 1 to 3 just holds the three levels above; a case narrows it to make one of
// them fail.
PackRules threeLevels(int minMoves = 1, int maxMoves = 3) {
  PackRules rules;
  rules.levels = 3;
  rules.minMoves = minMoves;
  rules.maxMoves = maxMoves;
  return rules;
}

struct PackCase {
  const char* name;
  // More than one pack only where a rule reaches across packs; their order is the order in which
  // they are compared.
  std::vector<PackText> packs;
  const char* problem;  // part of the message; empty for a pack that passes
};

class PackChecks : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackChecks, ReportTheFirstProblem) {
  const PackCase& c = GetParam();
  // Runs with two threads, so the first problem must be the first in pack order and not the first
  // one found.
  const PackCheckResult result = checkPacks(c.packs, 2);
  if (std::string(c.problem).empty()) {
    EXPECT_TRUE(result.ok) << result.problem;
    return;
  }
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.problem.find(c.problem), std::string::npos) << "message: " << result.problem;
}

PackText text(const std::string& content, PackRules rules = threeLevels(), const std::string& name = "p.txt") {
  return PackText{name, content, rules};
}

// Changes only the first occurrence. The text sought must be in the line: otherwise find gives
// npos and replace throws std::out_of_range.
std::string replaced(std::string line, const std::string& from, const std::string& to) {
  line.replace(line.find(from), from.size(), to);
  return line;
}

// The range of 1 to 9 is wider than the levels need, so that a fall between two packs is the rule
// that fails.
PackRules difficulty(int d) {
  PackRules rules = threeLevels(1, 9);
  rules.difficulty = d;
  return rules;
}

PackRules withTail() {
  PackRules rules = threeLevels();
  // Only the last of the three levels is in the tail, and it has 3 moves where 4 are asked.
  rules.tailLevels = 1;
  rules.tailMinMoves = 4;
  return rules;
}

// The 2-move level mirrored top to bottom, and the same level with the red block one cell on.
const std::string kTwoMirrored =
    R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":3}],"e":{"x":6,"y":2},"w":6,"h":6,"s":{"moves":2}})";
const std::string kTwoShifted = replaced(kTwo, R"("x":0,"y":3)", R"("x":1,"y":3)");

// A message names the first problem, so some cases also fix the order of the checks:
// ExtraEmptyLine must be told as a wrong count and not as an empty line, and the three equal
// levels in 1.txt must be told as a fall in moves before they are told as duplicates. The
// duplicate cases keep the moves from falling, such as 1, 3, 3 in ReorderedDuplicate, since a fall
// is a problem of its own.
INSTANTIATE_TEST_SUITE_P(
    Packs, PackChecks,
    ::testing::Values(
        PackCase{"SoundPack", {text(pack({kOne, kTwo, kThree}))}, ""},
        PackCase{"NoFinalLineFeed", {text(kOne + "\n" + kTwo + "\n" + kThree)}, "does not end with a line feed"},
        PackCase{"TooFewLevels", {text(pack({kOne, kTwo}))}, "2 levels, expected 3"},
        PackCase{"ExtraEmptyLine", {text(pack({kOne, kTwo, kThree, ""}))}, "4 levels, expected 3"},
        PackCase{"EmptyLine", {text(pack({kOne, "", kThree}))}, "p.txt line 2: empty line"},
        PackCase{"MalformedLine", {text(pack({kOne, "{\"b\":[", kThree}))}, "p.txt line 2: not valid JSON"},
        PackCase{"CarriageReturns",
                 {text(pack({kOne + "\r", kTwo, kThree}))},
                 "line 1: the record is not written in compact form"},
        PackCase{"Spaces", {text(pack({replaced(kOne, ",\"w\":6", ", \"w\": 6"), kTwo, kThree}))}, "compact form"},
        PackCase{"MembersOutOfOrder",
                 {text(pack({R"({"w":6,"h":6,"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"s":{"moves":1}})", kTwo,
                             kThree}))},
                 "\"b\", \"e\", \"w\", \"h\", \"s\" in this order"},
        PackCase{"StoredMovesMissing",
                 {text(pack({replaced(kOne, R"(,"s":{"moves":1})", ""), kTwo, kThree}))},
                 "line 1: the record must have the members"},
        PackCase{"StoredMovesNotANumber",
                 {text(pack({replaced(kOne, R"({"moves":1})", R"({"moves":"1"})"), kTwo, kThree}))},
                 "\"s\" must be {\"moves\": N}"},
        PackCase{"StoredMovesWrong",
                 {text(pack({kOne, replaced(kTwo, R"("moves":2)", R"("moves":3)"), kThree}))},
                 "line 2: stored minimum 3 differs from the solver's 2"},
        PackCase{"Overlap",
                 {text(pack({kOne, replaced(kTwo, R"("x":3,"y":2)", R"("x":1,"y":2)"), kThree}))},
                 "line 2: block 1 overlaps block 0"},
        PackCase{"ExitInsideTheBoard",
                 {text(pack({replaced(kOne, R"("e":{"x":6)", R"("e":{"x":5)"), kTwo, kThree}))},
                 "the exit must stand on the right edge"},
        PackCase{"Unsolvable",
                 {text(pack({kOne, replaced(kTwo, R"({"x":3,"y":2,"w":1,"h":3})", R"({"x":4,"y":3,"w":2,"h":1})"),
                             kThree}))},
                 "line 2: the level has no solution"},
        PackCase{"BelowTheRange",
                 {text(pack({kOne, kTwo, kThree}), threeLevels(2, 3))},
                 "line 1: 1 moves is outside the pack's range 2..3"},
        PackCase{"MovesFall", {text(pack({kTwo, kOne, kThree}))}, "line 2: 1 moves after 2"},
        PackCase{"NeedlessBlock",
                 {text(pack({kOne, replaced(kTwo, R"("h":3}])", R"("h":3},{"x":0,"y":0,"w":2,"h":1}])"), kThree}))},
                 "line 2: block 2 at (0,0) can be removed"},
        PackCase{
            "MirroredDuplicate", {text(pack({kTwo, kTwoMirrored, kThree}))}, "line 2: the same puzzle as p.txt line 1"},
        PackCase{"ReorderedDuplicate",
                 {text(pack({kOne, kThree,
                             replaced(kThree, R"({"x":4,"y":3,"w":1,"h":3},{"x":3,"y":0,"w":2,"h":1})",
                                      R"({"x":3,"y":0,"w":2,"h":1},{"x":4,"y":3,"w":1,"h":3})")}))},
                 "line 3: the same puzzle as p.txt line 2"},
        PackCase{"DuplicateAcrossPacks",
                 {text(pack({kOne, kTwo, kThree}), threeLevels(), "a.txt"),
                  text(pack({kTwoShifted, kTwoMirrored, kThree}), threeLevels(), "b.txt")},
                 "b.txt line 2: the same puzzle as a.txt line 2"},
        PackCase{"FallsFromOneDifficultyToTheNext",
                 {text(pack({kOne, kTwo, kThree}), difficulty(0), "0.txt"),
                  text(pack({kTwoShifted, kTwoShifted, kTwoShifted}), difficulty(1), "1.txt")},
                 "1.txt line 1: 2 moves, fewer than the 3 of the last level of 0.txt"},
        PackCase{"TailTooEasy",
                 {text(pack({kOne, kTwo, kThree}), withTail())},
                 "line 3: 3 moves, but the last 1 levels need 4 or more"}),
    [](const auto& test) { return std::string(test.param.name); });

// An open 20 x 20 board of 42 small blocks: its positions are beyond
// counting, so its search fills whatever memory it is given.
std::string openBoard() {
  // The red block covers x 0 and 1. The 1x2 blocks start at x 2, 5, up to 17 and y 0, 3, up to 18,
  // six by seven making 42; those at y 9 also cover row 10, the red row. The stored minimum of 1
  // plays no part in the tests below, which expect the search to run out of memory first.
  std::string blocks = R"({"x":0,"y":10,"w":2,"h":1})";
  for (int y = 0; y < 20; y += 3)
    for (int x = 2; x < 20; x += 3)
      if (y != 10) blocks += R"(,{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"w":1,"h":2})";
  return R"({"b":[)" + blocks + R"(],"e":{"x":20,"y":10},"w":20,"h":20,"s":{"moves":1}})";
}

// One memory budget for the whole check: a level whose search needs more
// fails with a message naming it, the same with any number of threads.
TEST(PackMemory, ALevelBeyondTheBudgetFailsWithAMessage) {
  PackRules rules = threeLevels(1, 100);
  const std::vector<PackText> packs = {text(pack({kOne, openBoard(), kTwo}), rules)};
  for (const unsigned threads : {1u, 3u}) {
    SCOPED_TRACE(threads);
    PackCheckOptions options;
    options.threads = threads;
    // Shifting by 20 turns 64 into 67108864 bytes, the 64 MiB named in the expected message.
    options.memoryBytes = size_t(64) << 20;
    const PackCheckResult result = checkPacks(packs, options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.problem, "p.txt line 2: the check of the level needs more memory than the budget of 64 MiB");
  }
}

// The address sanitizer reserves far more address space than any limit here.
#if defined(__SANITIZE_ADDRESS__)
#define ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the sanitizer through __has_feature and GCC through its own macro. The inner
// condition stands on its own line because a preprocessor without __has_feature could not parse
// it.
#define ADDRESS_SANITIZER 1
#endif
#endif
#if !defined(ADDRESS_SANITIZER)
// When the machine itself has no memory left (here: an address-space limit
// far below the budget), the level's check ends with a message; the process
// is not aborted.
TEST(PackMemory, AFailedAllocationEndsTheLevelsCheckWithAMessage) {
  const std::vector<PackText> packs = {text(pack({kOne, openBoard(), kTwo}), threeLevels(1, 100))};
  // The limit below holds for a whole process, so it is set in a child and the test runner keeps
  // its own address space.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Both the soft and the hard limit are 512 MiB of address space, which makes allocations fail
    // in the child once the search has grown that far.
    rlimit limit{size_t(512) << 20, size_t(512) << 20};
    setrlimit(RLIMIT_AS, &limit);
    const PackCheckResult result = checkPacks(packs, 1);
    const bool told = result.problem == "p.txt line 2: the machine ran out of memory while checking the level";
    if (!told) std::fprintf(stderr, "problem: %s\n", result.problem.c_str());
    // Leaves without exit handlers or the flushing of buffers copied from the parent, and without
    // returning into the test runner. The exit code carries the result to the parent.
    _exit(told ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status means something only when the child ended normally; a child killed by a
  // signal, as by an abort, fails here too.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}
#endif

TEST(PackRulesByName, FollowTheDifficulty) {
  // Only the last part of the path decides: a name with directories and a bare 4.txt must both be
  // understood.
  const auto zero = rulesForPackName("resources/slidora/0.txt");
  ASSERT_TRUE(zero.has_value());
  EXPECT_EQ(zero->minMoves, 1);
  EXPECT_EQ(zero->maxMoves, 10);
  const auto four = rulesForPackName("4.txt");
  ASSERT_TRUE(four.has_value());
  EXPECT_EQ(four->minMoves, 34);
  EXPECT_EQ(four->tailLevels, 10);
  EXPECT_EQ(four->tailMinMoves, 40);
  // The difficulties run from 0 to 4, so 5 has no rules, nor has a name that is not a number.
  EXPECT_FALSE(rulesForPackName("5.txt").has_value());
  EXPECT_FALSE(rulesForPackName("levels.txt").has_value());
}

// Reads in binary so that the checker sees the exact bytes, carriage returns included. A file that
// cannot be opened gives an empty string, which the caller has to test for.
std::string readText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// The packs that ship with the game pass every check, all five together.
TEST(ShippedPacks, PassTheCheck) {
  std::vector<PackText> packs;
  for (int d = 0; d < 5; ++d) {
    const std::string path = std::string(SLIDORA_SOURCE_DIR) + "/resources/slidora/" + std::to_string(d) + ".txt";
    const auto rules = rulesForPackName(path);
    ASSERT_TRUE(rules.has_value());
    // The short name is what messages show. The packs are added in rising difficulty because the
    // checker compares the first level of a pack with the last one of the pack before it.
    packs.push_back(PackText{std::to_string(d) + ".txt", readText(path), *rules});
    ASSERT_FALSE(packs.back().text.empty()) << "cannot read " << path;
  }
  const PackCheckResult result = checkPacks(packs);
  ASSERT_TRUE(result.ok) << result.problem;
  // Must stop the test on failure, since the lines below index the first and the fifth result.
  ASSERT_EQ(result.packs.size(), 5u);
  EXPECT_LE(result.packs[0].minMoves, 2) << "the first level teaches the game";
  EXPECT_GE(result.packs[4].maxMoves, 40);
}

}  // namespace
}  // namespace puzzle
