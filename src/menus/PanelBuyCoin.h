#pragma once
// The hint shop panel. This first version opens and closes; its rows of
// hint packs arrive with the shop itself.
#include "platform/Component.h"

#include <string>

class PanelBuyCoin : public platform::Behaviour {
 public:
  // Hides the panel and releases the input lock when `text` is "buyClose".
  void OnHideCompleted(const std::string& text);
};
