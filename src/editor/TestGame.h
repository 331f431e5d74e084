#pragma once
// The win marker of the editor's test board ("testCube"): turns red when the
// test level is solved and restarts the test when pressed.
#include "platform/Component.h"
#include "platform/Math.h"
#include "state/BoardListener.h"

class TestGame : public platform::Behaviour, public BoardListener {
 public:
  // Runs the service start-up and becomes the board's BoardListener::testPlay.
  void start() override;
  void onPointerDown(const platform::PointerEvent& e) override;
  void win();
  // The board reports a solved test level here.
  void gameWin() override { win(); }
  // Clears the test board and builds it again from its start position.
  void restart();
  // White: the level under test is not solved yet.
  void showUnsolved() { setColour({1, 1, 1, 1}); }

 private:
  void setColour(platform::Color colour);
};
