#include "SoakScript.h"

#include "puzzle/LevelReader.h"
#include "puzzle/Solver.h"

#include <algorithm>
#include <ostream>

namespace levels {
namespace {

// The way through the screens, in one place. Today the game starts on the
// game screen at a level named on the command line, and the win panel's
// Next leads to the next level of the same difficulty; the last level's
// panel has none. When the level selection screen exists, the start and
// the end of a difficulty go through it here, and one script can play every
// difficulty in one process.
class Navigation {
 public:
  Navigation(int difficulty, int passed) : difficulty_(difficulty), passed_(passed) {}

  void start(std::ostream& out, int first) const {
    out << "#!args: --difficulty " << difficulty_ << " --level " << first << "\n";
    out << "# Plays every level of difficulty " << difficulty_
        << " by the solver's solution through real drags; written by slidora-levels soak-script.\n";
    out << "frames 3\n";
  }

  // The level (0-based) has just been solved by the last drag.
  void afterWin(std::ostream& out, int level, int levels) {
    out << "wait 2.2\n";
    out << "expect-active panelWin true\n";
    out << "expect-pref int slidora_" << difficulty_ << "_" << level << " 1\n";
    // The count of levels passed never falls, also when earlier levels are played again.
    passed_ = std::max(passed_, level + 1);
    out << "expect-pref int levelPassed" << difficulty_ << " " << passed_ << "\n";
    out << "wait 1\n";  // the panel answers once it is fully shown
    // The last level's panel has no Next: the difficulty ends there.
    if (level + 1 == levels) return;
    const bool rating = ratingOpensAfter(level);
    out << "tap btnConti\n";
    if (rating) {
      // The rating dialog opens over the next level; Later closes it.
      out << "wait 2\n";
      out << "expect-active rateapp true\n";
      out << "tap btnLater\n";
      out << "expect-active rateapp false\n";
    } else {
      out << "wait 1\n";
    }
    out << "expect-active panelWin false\n";
    out << "expect-text lb_level " << (level + 2) << "\n";
  }

  void end(std::ostream& out) const { out << "quit\n"; }

 private:
  // The game asks for a rating after the third win of difficulty 0, and in
  // the other difficulties after a win while its counter stands at 0, which
  // Next sets back to 0 after the first level and to 2 after the third.
  bool ratingOpensAfter(int level) {
    bool opens = false;
    if (difficulty_ == 0 && level == 2) {
      opens = true;
      ratingCounter_ = 3;
    } else if (difficulty_ != 0 && ratingCounter_ == 0) {
      opens = true;
      ratingCounter_ = 2;
    }
    if (level == 2) ratingCounter_ = 2;
    if (level == 0) ratingCounter_ = 0;
    return opens;
  }

  int difficulty_;
  int passed_;
  int ratingCounter_ = 0;  // the stored "mLevelNum" of a fresh store
};

}  // namespace

bool writeSoakScript(int difficulty, const std::vector<std::string>& lines, std::ostream& out, std::string* error,
                     int first, int passed) {
  Navigation navigation(difficulty, passed);
  navigation.start(out, first);
  for (size_t i = size_t(std::max(first, 1) - 1); i < lines.size(); ++i) {
    std::string problem;
    const std::optional<puzzle::Level> level = puzzle::readLevel(lines[i], &problem);
    const puzzle::SolveResult solved = level ? puzzle::solve(*level) : puzzle::SolveResult{};
    if (!level || solved.status != puzzle::SolveStatus::Solved) {
      if (error) *error = "level " + std::to_string(i + 1) + ": " + (level ? "no solution found" : problem);
      return false;
    }
    out << "# level " << (i + 1) << ": " << solved.moves << " moves\n";
    for (const puzzle::Step& step : solved.steps) out << "drag-block " << step.x << " " << step.y << " " << step.d << "\n";
    navigation.afterWin(out, int(i), int(lines.size()));
  }
  navigation.end(out);
  return true;
}

}  // namespace levels
