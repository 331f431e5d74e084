#pragma once
// The main menu's controller. This first version carries the effects toggle
// that gates the direct click sources of every screen.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/components/Toggle.h"

class PanelMain : public platform::Behaviour {
 public:
  static inline platform::Ref<PanelMain> instance;
  platform::Ref<platform::Toggle> toggleSFX;
  platform::Ref<platform::Toggle> toggleMusic;

  // Registers itself and hands the effects toggle to DirectSounds.
  void awake() override;
};
