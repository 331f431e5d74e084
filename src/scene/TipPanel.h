#pragma once
// The hint question panel of the game screen. The hint button "btnTip"
// slides its frame "bg" in; Yes spends one hint and removes one block from
// the board, Buy (and Yes with no hint left) opens the hint shop once the
// frame has slid out, No slides it out. While the frame is in, input is
// locked. The label "bg/lb_notip" shows the hints left or the buy prompt.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/components/Button.h"
#include "platform/components/Label.h"

#include <vector>

class TipPanel : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> bg;   // the frame that slides in and out
  platform::Ref<platform::Label> lb_notip;  // the stock or the buy prompt
  bool canTick = true;                      // the stock label is refreshed
  int n = 0;                                // frames since the last label refresh
  bool isShowed = false;                    // the frame has fully slid in
  bool canShow = true;                      // no slide is running
  bool isOpenStore = false;                 // open the hint shop once the frame has slid out
  float startX = 0;                         // world x of the frame before it slid in
  platform::Ref<platform::Button> btnYes;
  platform::Ref<platform::Button> btnNo;

  void start() override;
  void onEnable() override;
  // Rewrites the stock label on every 21st frame.
  void update() override;

  void showTipPanel();
  void showOrHideTipPanel();
  void yesHandler();
  void buyNow();
  void noHandler();
  void OnShowCompleted();
  void OnHideCompleted();
  void checkUI();
  // Spends one hint and removes the first block that is neither the red
  // block nor the exit marker, freeing its cells.
  void showTip();

  static constexpr float kSlideSeconds = 0.2f;
  platform::GameObject* frame();  // bg, looked up when not yet known

 private:
  void writeStock();                             // the stock or the buy prompt into lb_notip
  void writeTexts(platform::GameObject* panel);  // the question and the buttons, in the current language
  // Blocks removed this frame; they stay in the container until its end.
  std::vector<platform::Ref<platform::GameObject>> removing_;
};
