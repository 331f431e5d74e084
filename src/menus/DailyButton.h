#pragma once
// The main menu's daily puzzle: the button "btnDaily" slides the game screen
// in with today's puzzle, and the label "lbDailyStreak" shows the days in a
// row solved. Today's puzzle is prepared as soon as the main menu starts, so
// that it is usually ready when the button is pressed; the board waits for
// it otherwise.
#include "platform/Component.h"

#include <cstdint>
#include <string>

class DailyButton : public platform::Behaviour {
 public:
  void start() override;
  void update() override;

  // The button's press: refused while a screen change runs or input is locked.
  void open();

 private:
  void showStreak();
  std::string shownStreak_;
};
