#pragma once
// Input as the engine receives it: one pointer (mouse or first finger) in
// canvas pixels, the back key, quitting and a few text-editing keys.
#include "platform/Keys.h"
#include "platform/Math.h"

#include <string>

namespace platform::render {

enum class InputType {
  PointerDown,
  PointerMove,  // with or without the pointer pressed (hover)
  PointerUp,
  PointerLeft,  // the mouse left the window
  BackKey,      // Escape on desktops, the back key on phones
  Quit,
  Copy,   // Ctrl+C (Cmd+C)
  Paste,  // Ctrl+V (Cmd+V)
  Text,   // characters typed while text input is on
  Backspace,
  Enter,
  Key,  // a key the game plays with (Tab, the arrows, u...), see Keys.h
};

struct InputEvent {
  InputType type = InputType::PointerMove;
  Vec2 position;         // pointer events: canvas pixels
  bool pressed = false;  // PointerMove: the pointer is down (a drag)
  bool mouse = false;    // pointer events: from the mouse, not from a finger
  std::string text;      // Text: UTF-8
  KeyPress key;          // Key
};

}  // namespace platform::render
