#pragma once
// What the board tells the screen that plays it. The board sits below every
// screen, so it reaches them only through this interface: the game screen's
// controller implements it and is kept in GameData.main; the editor's win
// cube implements gameWin and is kept in testPlay.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>

class BoardListener {
 public:
  virtual ~BoardListener() = default;

  // A level has just been laid out.
  virtual void levelStarted() {}
  // The red block has left through the exit.
  virtual void gameWin() = 0;
  // A released block's move sound, played through the listener's own source.
  virtual void playBlockMoveSound() {}
  // The board's move count changed: a move was made or taken back, or a
  // level was laid out (0 moves). `minimum` is the fewest moves the level
  // record stores, 0 when it stores none.
  virtual void movesChanged(int32_t /*moves*/, int32_t /*minimum*/) {}

  // The listener behind a behaviour handle, when it is one.
  static BoardListener* of(const platform::Ref<platform::Behaviour>& behaviour) {
    return dynamic_cast<BoardListener*>(behaviour.get());
  }

  // The game screen's controller of the loaded scene, set when it wakes; the
  // blocks' move sound goes through it.
  static inline platform::Ref<platform::Behaviour> screen;

  // The editor's win marker of the loaded test board, set when it starts; a
  // win goes to it when GameData.main holds no game screen's controller.
  static inline platform::Ref<platform::Behaviour> testPlay;
};
