#pragma once
// The hint shop panel: four rows of hint packs ("row0" to "row3"), each with
// a detail label, a price label and a buy button "btnBuyCoin", and a close
// button. Rows 0 to 2 grant their pack at once; row 3 asks for a rewarded
// video. Opened by the game screen's hint panel and the main menu's shop button.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

class PanelBuyCoin : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> panel;  // the child "panel"

  void start() override;
  void initView();
  // A press of a buy button or of the close button.
  void OnClick2(platform::GameObject* button);
  // Hides the panel and releases the input lock when `text` is "buyClose".
  void OnHideCompleted(const std::string& text);

  // The row index of a row named "row" + digit: the character at position 3.
  static int rowIndex(const std::string& rowName);

 private:
  platform::GameObject* row(int index) const;
};
