#pragma once
// What behaviours may ask about input at any time in a frame: the pointer's
// position and state, whether the back key went down this frame, and the
// relative pointer axes "Mouse X" and "Mouse Y".
#include "platform/Math.h"

#include <string_view>

namespace platform {

class InputState {
 public:
  static Vec2 pointerPosition() { return position_; }  // canvas pixels, top-left origin
  static bool pointerDown() { return down_; }
  static bool backKeyDown() { return backKey_; }
  // The pointer went down in this frame's input. Input is delivered after
  // the frame's physics steps, so the steps that see this are those of the
  // following frame, and only those: a held touch is not a new one.
  static bool pointerWentDown() { return wentDown_; }
  // "Mouse X" / "Mouse Y": the pointer's movement this frame in canvas
  // pixels, y up; 0 for any other name.
  static float getAxis(std::string_view name);

  // Fed by the pointer router each frame.
  static void beginFrame();
  static void pointerAt(Vec2 position, bool down);
  static void pressBackKey() { backKey_ = true; }

 private:
  static inline Vec2 position_{};
  static inline Vec2 frameStart_{};
  static inline bool down_ = false;
  static inline bool backKey_ = false;
  static inline bool wentDown_ = false;
};

}  // namespace platform
