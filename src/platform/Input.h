#pragma once
// Pointer and key input as the engine hands it to behaviours. Mouse and touch
// are one pointer; positions are design-canvas pixels from the top-left.
#include "platform/Keys.h"
#include "platform/Math.h"

namespace platform {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Move;
  Vec2 screen{};  // design-canvas pixels, origin top-left, y down
  Vec3 world{};   // the same point in world units (camera conversion)
  Vec2 delta{};   // movement since the previous pointer event
  // From a mouse, which points at things without pressing them (hover);
  // touches and scripted taps leave nothing under the pointer afterwards.
  bool mouse = false;
};

struct InputEvent {
  // PointerLeft: the mouse left the window (nothing is under it any more).
  enum class Type { Pointer, PointerLeft, BackKey, Key, Quit } type = Type::Pointer;
  PointerEvent pointer{};
  KeyPress key{};  // Type::Key
};

}  // namespace platform
