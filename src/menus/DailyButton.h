#pragma once
// The main menu's daily puzzle: the button "btnDaily" slides the game screen
// in with today's puzzle, and the label "lbDailyStreak" shows the days in a
// row solved. Today's puzzle is prepared as soon as the main menu starts, so
// that it is usually ready when the button is pressed; the board waits for
// it otherwise.
#include "platform/Component.h"
#include "state/MadeLevels.h"

#include <cstdint>
#include <optional>
#include <string>

class DailyButton : public platform::Behaviour {
 public:
  void start() override;
  // The stored streak is read again each time the main menu comes back
  // (a daily puzzle may have been solved meanwhile).
  void onEnable() override;
  void update() override;

  // The button's press: refused while a screen change runs or input is locked.
  void open();

 private:
  void showStreak();
  std::string shownStreak_;
  // The streak as last read from the store, and the day it was read for: a
  // read costs a query of the store, so it is not made at every frame.
  int32_t streak_ = 0;
  std::optional<puzzle::CalendarDate> streakDay_;
};
