#include "SoakScript.h"

#include "puzzle/LevelReader.h"
#include "puzzle/Solver.h"

#include <algorithm>
#include <ostream>

namespace levels {
namespace {

// The way through the screens, in one place. A pack's script starts the game
// screen at a level named on the command line (runs that resume part-way, as
// the kill test does); the whole soak starts at launch and goes through the
// main menu and level selection, as a player does. Within a difficulty the
// win panel's Next leads to the next level; the last level's panel has none.
class Navigation {
 public:
  Navigation(int difficulty, int passed) : difficulty_(difficulty), passed_(passed) {}

  // Launch: the loading screen, the main menu, Play.
  static void launch(std::ostream& out) {
    out << "#!args: --adverts never\n";
    out << "# Plays every shipped level by the solver's solutions through real drags and the screens a\n"
           "# player uses; written by slidora-levels soak-script --all.\n";
    out << "wait 3.5\n";
    out << "tap btnStart\n";
    out << "wait 1.2\n";
  }

  // On level selection's difficulty choice: this difficulty, then its level 1.
  void enter(std::ostream& out) {
    static const char* const kButtons[] = {"btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert"};
    out << "# difficulty " << difficulty_ << "\n";
    out << "tap " << kButtons[difficulty_] << "\n";
    out << "wait 0.7\n";
    out << "expect-drawn level1/lock false\n";
    out << "tap level1\n";
    out << "wait 1.3\n";
    // Level 1 from level selection shows the tutorial, and leaves the rating
    // counter ("mLevelNum") at 2.
    out << "expect-active tutorial true\n";
    out << "tap btnGotIt\n";
    out << "expect-text lb_level 1\n";
    ratingCounter_ = 2;
  }

  // After the last level's win: back to level selection and its difficulty choice.
  void leave(std::ostream& out) const {
    // The finished pack's panel leads straight back to level selection's
    // difficulty buttons.
    out << "tap bg/btnBack\n";
    out << "wait 2.2\n";
    out << "expect-active panelWin false\n";
    out << "expect-on-screen all_level true\n";
    out << "expect-on-screen btneasy true\n";
  }

  void start(std::ostream& out, int first) const {
    out << "#!args: --scene Game --adverts never --difficulty " << difficulty_ << " --level " << first << "\n";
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

namespace {

// The drags of every level from `first` (1-based) on, each followed by the
// win's checks and Next.
bool writeLevels(Navigation& navigation, const std::vector<std::string>& lines, std::ostream& out,
                 std::string* error, int first) {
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
  return true;
}

}  // namespace

bool writeSoakScript(int difficulty, const std::vector<std::string>& lines, std::ostream& out, std::string* error,
                     int first, int passed) {
  Navigation navigation(difficulty, passed);
  navigation.start(out, first);
  if (!writeLevels(navigation, lines, out, error, first)) return false;
  navigation.end(out);
  return true;
}

bool writeFullSoakScript(const std::vector<std::vector<std::string>>& packs, std::ostream& out, std::string* error) {
  Navigation::launch(out);
  for (size_t d = 0; d < packs.size(); ++d) {
    Navigation navigation(int(d), 0);
    navigation.enter(out);
    if (!writeLevels(navigation, packs[d], out, error, 1)) {
      if (error) *error = "difficulty " + std::to_string(d) + ", " + *error;
      return false;
    }
    navigation.leave(out);
  }
  out << "quit\n";
  return true;
}

}  // namespace levels
