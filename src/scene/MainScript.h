#pragma once
// The controller of the game screen. This first version carries what the
// board needs from it: the class-wide instance, the block-move sound and the
// win announcement.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/components/AudioSource.h"

#include <string>

class MainScript : public platform::Behaviour {
 public:
  static inline platform::Ref<MainScript> instance;

  platform::Ref<platform::AudioSource> blockMoveSound;
  std::string moveSound;  // clip resource path

  void awake() override;
  void start() override;
  // Starts play of the current level.
  void init();
  // Called when the red block has left the board.
  void gameWin();
};
