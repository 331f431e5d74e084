#pragma once
// What behaviours may ask about input at any time in a frame: the pointer's
// position and state, whether the back key went down this frame, the keys
// that went down this frame, and the relative pointer axes "Mouse X" and
// "Mouse Y".
#include "platform/Keys.h"
#include "platform/Math.h"

#include <functional>
#include <string_view>
#include <vector>

namespace platform {

class InputState {
 public:
  static Vec2 pointerPosition() { return position_; }  // canvas pixels, top-left origin
  static bool pointerDown() { return down_; }
  static bool backKeyDown() { return backKey_; }
  // Whether this key, with exactly these modifiers, went down this frame.
  static bool keyWentDown(Key key, bool shift = false, bool ctrl = false) {
    for (const KeyPress& k : keys_)
      if (k == KeyPress{key, shift, ctrl}) return true;
    return false;
  }
  static const std::vector<KeyPress>& keysWentDown() { return keys_; }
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
  // A back key that the handler takes (it closed a panel, say) is not seen
  // by anyone else this frame; without a handler every back key is seen.
  static void pressBackKey() {
    if (!backKeyHandler_ || !backKeyHandler_()) backKey_ = true;
  }
  static void setBackKeyHandler(std::function<bool()> handler) { backKeyHandler_ = std::move(handler); }
  static void pressKey(KeyPress key) { keys_.push_back(key); }

 private:
  static inline Vec2 position_{};
  static inline Vec2 frameStart_{};
  static inline bool down_ = false;
  static inline bool backKey_ = false;
  static inline bool wentDown_ = false;
  static inline std::vector<KeyPress> keys_;
  static inline std::function<bool()> backKeyHandler_;
};

}  // namespace platform
