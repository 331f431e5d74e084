// The editor's worker-thread solver: answers agree with the solver, an
// answer to a board that has changed since is never handed out, and the
// state budget bounds a search.
#include "editor/BackgroundSolver.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

puzzle::Level level(int width, std::vector<puzzle::Block> blocks) {
  puzzle::Level made;
  made.width = made.height = width;
  made.blocks = std::move(blocks);
  made.exitX = width;
  made.exitY = made.blocks.front().y;
  return made;
}

// A large open board with many blocks: far more positions than a small budget.
puzzle::Level crowded(int W) {
  std::vector<puzzle::Block> blocks{{0, W / 2, 2, 1}};
  for (int y = 0; y < W; y += 2) {
    if (y == W / 2 || y + 1 == W / 2) continue;
    for (int x = 0; x + 2 < W; x += 4) blocks.push_back({x, y, 3, 1});
  }
  return level(W, blocks);
}

// The same board with its last column walled off by vertical blocks: no
// solution, so a search must visit every position or stop at its budget.
puzzle::Level walled(int W) {
  puzzle::Level made = crowded(W);
  for (int y = 0; y < W; y += 3) made.blocks.push_back({W - 1, y, 1, y + 3 <= W ? 3 : W - y});
  return made;
}

BackgroundSolver::Answer waitFor(BackgroundSolver& solver) {
  for (int i = 0; i < 600; ++i)
    if (auto answer = solver.take(100ms)) return *answer;
  ADD_FAILURE() << "no answer within a minute";
  return {};
}

TEST(BackgroundSolver, AnswersAgreeWithTheSolver) {
  struct Case {
    const char* what;
    puzzle::Level level;
    puzzle::SolveStatus status;
    int moves;
  };
  const Case cases[] = {
      {"red block in front of the exit", level(5, {{3, 0, 2, 1}}), puzzle::SolveStatus::Solved, 0},
      {"one slide", level(5, {{0, 0, 2, 1}}), puzzle::SolveStatus::Solved, 1},
      {"a column to lift first", level(6, {{0, 2, 2, 1}, {3, 1, 1, 3}}), puzzle::SolveStatus::Solved, 2},
      {"a wall of two columns", level(6, {{0, 2, 2, 1}, {3, 0, 1, 3}, {3, 3, 1, 3}}), puzzle::SolveStatus::NoSolution,
       -1},
  };
  BackgroundSolver solver(100'000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t generation = solver.submit(c.level);
    const BackgroundSolver::Answer answer = waitFor(solver);
    EXPECT_EQ(answer.generation, generation);
    EXPECT_EQ(answer.result.status, c.status);
    EXPECT_EQ(answer.result.moves, c.moves);
    EXPECT_EQ(answer.result.steps, puzzle::solve(c.level).steps);
  }
}

TEST(BackgroundSolver, OnlyTheNewestRequestIsAnswered) {
  BackgroundSolver solver(2'000'000);
  // The first request keeps the worker busy while the next ones come in.
  solver.submit(walled(20));
  solver.submit(level(6, {{0, 2, 2, 1}}));
  const uint64_t newest = solver.submit(level(6, {{0, 2, 2, 1}, {3, 1, 1, 3}}));
  const BackgroundSolver::Answer answer = waitFor(solver);
  EXPECT_EQ(answer.generation, newest);
  EXPECT_EQ(answer.result.moves, 2);
  // Handed out once.
  EXPECT_FALSE(solver.take(50ms));
}

TEST(BackgroundSolver, AnInvalidatedRequestIsNeverAnswered) {
  BackgroundSolver solver(100'000);
  solver.submit(level(5, {{0, 0, 2, 1}}));
  solver.invalidate();
  EXPECT_FALSE(solver.take(200ms));
  // It keeps working for later requests.
  const uint64_t generation = solver.submit(level(5, {{0, 0, 2, 1}}));
  EXPECT_EQ(waitFor(solver).generation, generation);
}

TEST(BackgroundSolver, TheBudgetBoundsTheSearch) {
  BackgroundSolver solver(1'000);
  solver.submit(walled(20));
  const BackgroundSolver::Answer answer = waitFor(solver);
  EXPECT_EQ(answer.result.status, puzzle::SolveStatus::TooManyStates);
  EXPECT_LE(answer.result.statesVisited, 1'000u + 1'000u);  // a layer may finish past the budget
}

TEST(BackgroundSolver, GoingAwayDuringASearchLeavesItToFinishAlone) {
  // The owner goes while the worker searches; the search ends on its own.
  auto solver = std::make_unique<BackgroundSolver>(200'000);
  solver->submit(walled(20));
  solver.reset();
  BackgroundSolver next(1'000);
  next.submit(level(5, {{0, 0, 2, 1}}));
  EXPECT_EQ(waitFor(next).result.moves, 1);
}

}  // namespace
