#pragma once
// Delivers pointer events to what is under the pointer: of the widgets that
// take presses (buttons, toggles, input fields, images marked as raycast
// targets) and the collision shapes there, the one drawn on top, in the
// drawing's own order (DrawOrder in components/Renderer.h). A panel drawn
// over the board thus keeps presses from reaching the blocks. A drag and
// the release go to the object that took the press; a second press before
// a release releases the first object before the second is pressed.
// A mouse also points without pressing: the button or toggle it points at
// is lit (hovered), and the window shows a hand there. A touch points at
// nothing once it has lifted, so it lights nothing.
#include "platform/Input.h"
#include "platform/Ref.h"

#include <optional>
#include <vector>

namespace platform {

class GameObject;

class PointerRouter {
 public:
  void deliver(std::vector<InputEvent>& events);
  // The object that would take a press at this canvas point, or nullptr;
  // with `ignoring`, the one that would take it were that object and its
  // children not there (what an overlay such as a banner strip covers).
  static GameObject* hitTest(Vec2 screen, const GameObject* ignoring = nullptr);
  // Whether an object holds the pointer: pressed and not yet released.
  bool holding() const { return pressed_.get() != nullptr; }
  // Lights the button the mouse points at now, and puts out the one lit
  // before, from where things are now: a screen that slid under a still
  // mouse, or a button switched off under it, is answered as a move is.
  // Called once a frame before drawing. True when what the mouse points at
  // can be pressed (the hand cursor).
  bool updateHover();
  // The object lit by the last updateHover, or nullptr.
  GameObject* hovered() const { return lit_.get(); }

 private:
  void send(GameObject* target, PointerPhase phase, const PointerEvent& e, bool enter = false, bool exit = false);
  Ref<GameObject> pressed_;
  Ref<GameObject> hovered_;
  Ref<GameObject> lit_;
  std::optional<Vec2> mouseAt_;  // none after a touch, or once the mouse left the window
  Vec2 last_{};
};

}  // namespace platform
