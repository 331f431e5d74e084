#pragma once
// What must hold in the running game whatever the player pressed: checked by
// the random-input explorer after every step and by the script commands
// expect-invariants and expect-way-back, so that a script the explorer
// prints fails on its own where the explorer found the fault.
#include <map>
#include <string>

class ScriptContext;

namespace invariants {

// The stored progress that may only grow: solved marks, unlocks, and the
// fewest moves of each level (which may only fall, never below the level's
// minimum), by stored key.
struct Progress {
  std::map<std::string, int> solved;  // "slidora_D_L" -> 1
  std::map<std::string, int> passed;  // "levelPassedD" -> first unsolved level
  std::map<std::string, int> fewest;  // "moves_D_L" -> fewest moves
  int hints = 0;
};
Progress readProgress();
// Why `now` lost something of `before` or holds an impossible value; empty
// when it holds.
std::string progressLost(const Progress& before, const Progress& now);
// Hints below 0 or fewest moves below a level's stored minimum.
std::string progressImpossible(const Progress& now);

// Runs frames until no screen change runs, nothing moves and no full-screen
// advert still counts down (at most `seconds` of game time).
void settle(ScriptContext& ctx, float seconds = 6);
// True when no screen change runs and nothing moves: the moment the screen
// and grid checks apply.
bool settled(ScriptContext& ctx);

// Exactly one screen on the canvas, and every panel shown belongs to it.
std::string screens();
// The occupancy grid holds exactly the cells of the blocks on the board.
std::string grid();
// No control that a press could reach (a button, toggle or text field not
// under a panel) lies, even in part, under the banner strip shown. It walks
// every object, so the explorer runs it once from each place it reaches (as
// the script command expect-banner-clear), not after every step.
std::string bannerClear();

// The checks that apply after any step once things have settled, the error
// lines since the previous call and the progress against `before`; the
// first that fails, by kind ("screens: ...", "grid: ..."), or empty.
std::string afterStep(ScriptContext& ctx, const Progress& before);

// From here, at most six back-key presses, each followed by settling, reach
// the main menu or its exit dialog; why not, or empty. It presses the keys.
std::string wayBack(ScriptContext& ctx);

// Kind of a failure text: the word before its first colon.
std::string kindOf(const std::string& failure);

}  // namespace invariants
