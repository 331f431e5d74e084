#pragma once
// A toggle: a tap flips isOn. onValueChanged fires with the new state on
// every change, also when code sets the state. The checkmark object is shown
// while the toggle is on. Under the mouse it is lit as a button is.
#include "platform/Binding.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {

class Toggle : public Behaviour {
 public:
  Event onValueChanged;
  bool interactable = true;
  Ref<GameObject> checkmark;
  Ref<GameObject> offMark;  // optional: shown while the toggle is off

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  // Sets the state without firing onValueChanged (loading a scene).
  void setIsOnWithoutNotify(bool on);

  void awake() override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerDown(const PointerEvent& e) override;
  void onDisable() override;

  // Set by the pointer router while the mouse points at this toggle: its
  // image is drawn a little lighter.
  void setHovered(bool hovered);

 private:
  friend struct ToggleFields;
  void showState();
  bool isOn_ = false;
  bool pressed_ = false;
};

}  // namespace platform
