#pragma once
// Delivers pointer events to what is under the pointer: of the widgets that
// take presses (buttons, toggles, input fields, images marked as raycast
// targets) and the collision shapes there, the one drawn on top, in the
// drawing's own order (DrawOrder in components/Renderer.h). A panel drawn
// over the board thus keeps presses from reaching the blocks. A drag and
// the release go to the object that took the press; a second press before
// a release releases the first object before the second is pressed.
#include "platform/Input.h"
#include "platform/Ref.h"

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

 private:
  void send(GameObject* target, PointerPhase phase, const PointerEvent& e, bool enter = false, bool exit = false);
  Ref<GameObject> pressed_;
  Ref<GameObject> hovered_;
  Vec2 last_{};
};

}  // namespace platform
