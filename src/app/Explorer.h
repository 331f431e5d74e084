#pragma once
// The random-input explorer (slidora --headless --monkey SEED): from the
// seed it presses random active buttons and toggles, drags random blocks by
// random amounts (on the game's board and in the editor), presses the back
// key, taps random points and waits random short times, and after every step
// checks what must always hold (Invariants.h). A request to quit ends the
// game as for a player; the game then starts again on the same data
// directory and the walk goes on.
//
// Each run of the game is a child process, so that a start again begins
// from a fresh process as a player's would and a crash is reported as one.
// On a failure the explorer drops steps while the same kind of fault still
// shows, and prints the seed, the step and the shortest script it found.
// A walk takes a fixed day for today (unless --today is given), so a seed
// walks the same way on every day.
#include "Options.h"

#include <cstdint>
#include <string>
#include <vector>

namespace explorer {

// One step of the walk: the script lines it is made of.
struct Step {
  std::vector<std::string> lines;
};

// What one walk or replay ended with.
struct Outcome {
  std::vector<size_t> skipped;  // replays: steps that found nothing to act on
  std::string failure;          // empty when every step held
  size_t failedAt = 0;          // index of the step after which it showed
  size_t stepsRun = 0;
  int launches = 0;  // game starts, counting those after a quit
};

// Runs the walk of `options.monkey` for `options.monkeySteps` steps and
// returns the process exit code: 0 when every step held, 1 otherwise.
int run(const Options& options);

// The script lines of `steps`, as the script driver reads them.
std::vector<std::string> scriptOf(const Options& options, const std::vector<Step>& steps);

}  // namespace explorer
