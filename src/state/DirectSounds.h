#pragma once
// Whether the audio sources placed in scenes (button clicks, the blocks' move
// sound) may play: not while the main menu's effects toggle is ticked, since
// ticked mutes. The main menu hands its toggle over when it wakes; every
// screen below it reads the answer here.
#include "platform/Ref.h"
#include "platform/components/Toggle.h"

struct DirectSounds {
  static inline platform::Ref<platform::Toggle> effectsToggle;

  static bool allowed() {
    const platform::Toggle* toggle = effectsToggle.get();
    return !toggle || !toggle->isOn();
  }
};
