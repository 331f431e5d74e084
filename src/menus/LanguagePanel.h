#pragma once
// The main menu's language choice: a dialog with one button per shipped
// language ("lang_" + the language's name), each captioned in its own
// language. A choice makes the language current at once and is stored as
// text under "language", so every later start opens in it.
#include "platform/Component.h"

#include <string>

class LanguagePanel : public platform::Behaviour {
 public:
  // Shows the panel; nothing while input is locked (a screen is sliding).
  void Open();
  // Makes the language of that name current, stores it and closes the panel.
  // A name the language list does not hold is logged and changes nothing.
  void Choose(const std::string& name);
  void Close();
};
