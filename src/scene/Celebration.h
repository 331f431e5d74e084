#pragma once
// A burst of stars that flies out from the object's position, fades and
// removes itself: the celebration copied at each win.
#include "platform/Component.h"

#include <string>

class Celebration : public platform::Behaviour {
 public:
  std::string sprite = "ui/star_full";
  int count = 18;
  float radius = 320;
  float duration = 1.2f;

  void onEnable() override;
};
