#pragma once
// The screen that shows the hint stock. The service changes the stock (hint
// packs, rewarded videos) and tells the shown game screen through this
// interface, which the game screen's controller implements.
#include "platform/Component.h"
#include "platform/Ref.h"

class HintStockView {
 public:
  virtual ~HintStockView() = default;

  // The stock in GameData changed and is stored; show it.
  virtual void hintStockChanged() = 0;

  // The game screen's controller that woke last, asked when no level is
  // being played (GameData.main holds none).
  static inline platform::Ref<platform::Behaviour> latest;
};
