/*
 * Tracks pointer and keys frame by frame; beginFrame marks the pointer's starting place and clears
 * the one-frame flags, so it must precede that frame's input.
 */
#include "platform/InputState.h"

namespace platform {

float InputState::getAxis(std::string_view name) {
  if (name == "Mouse X") return position_.x - frameStart_.x;
  if (name == "Mouse Y") return frameStart_.y - position_.y;
  return 0;
}

void InputState::beginFrame() {
  frameStart_ = position_;
  backKey_ = false;
  keys_.clear();
  wentDown_ = false;
}

void InputState::pointerAt(Vec2 position, bool down) {
  position_ = position;
  if (down && !down_) wentDown_ = true;
  down_ = down;
}

}  // namespace platform
