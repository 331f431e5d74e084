#pragma once
// The black mask a screen shows while it hands over to another scene: it
// fades in from clear over one second before the scene loads, or fades out
// from black when a screen arrives. The screens' controllers keep their own
// per-step and end hooks; this holds what their fades share.
#include "platform/Component.h"
#include "platform/components/Image.h"
#include "state/ScreenChanges.h"

#include <functional>
#include <string>

struct ScreenFade {
  enum class Clock { Game, Real };

  // Shows the mask clear and fades it to black, passing each step's alpha to
  // `step` and calling `done` at the end. Refused (false, nothing starts)
  // without a mask, while the mask is shown already, when `sceneName` is not
  // in the scene list (a fade towards a scene that cannot load would end on
  // a black screen), or when the screen `from` that owns the pressed control
  // is not the one shown.
  static bool toScene(platform::Component& owner, Screen from, platform::Image* mask, const std::string& sceneName,
                      Clock clock, std::function<void(float)> step, std::function<void()> done);

  // Shows the mask black and fades it clear; nothing without a mask.
  static void fromBlack(platform::Component& owner, platform::Image* mask, Clock clock, std::function<void(float)> step,
                        std::function<void()> done);
};
