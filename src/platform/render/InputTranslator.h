#pragma once
// Turns SDL events into the engine's input events. The mouse's left button
// and the first finger on the screen act as one pointer: while one of them
// holds it, the other is ignored. Mouse events that SDL makes up from touches
// (and touches made up from the mouse) are dropped so nothing arrives twice.
#include "platform/render/InputEvent.h"
#include "platform/render/Letterbox.h"

#include <SDL_events.h>

#include <vector>

namespace platform::render {

class InputTranslator {
 public:
  // windowSize is in window points, used to place normalised touches.
  void translate(const SDL_Event& event, const Letterbox& box, Vec2 windowSize, std::vector<InputEvent>& out);

  // Ends a press that will never see its release (focus lost, app sent to
  // the background), so a drag does not stay stuck.
  void releasePointer(std::vector<InputEvent>& out);

  // Pointer movement in canvas pixels since the last call.
  Vec2 takeMotion();
  bool pointerDown() const { return source_ != Source::None; }

 private:
  enum class Source { None, Mouse, Finger };
  void pointerEvent(InputType type, Vec2 position, bool mouse, std::vector<InputEvent>& out);

  Source source_ = Source::None;
  SDL_FingerID finger_ = 0;
  Vec2 last_;
  Vec2 motion_;
};

}  // namespace platform::render
