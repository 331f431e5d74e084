#pragma once
// A button: a press and release inside its rectangle fires onClick. While
// pressed, the image on the same object is drawn a little darker; while the
// mouse points at it (and it may be pressed), a little lighter.
#include "platform/Binding.h"
#include "platform/Component.h"

namespace platform {

class Button : public Behaviour {
 public:
  Event onClick;
  bool interactable = true;

  // Fires onClick as a tap would (used by code and the script driver).
  void click();

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;
  void onDisable() override;

  // Set by the pointer router while the mouse points at this button.
  void setHovered(bool hovered);
  bool hovered() const { return hovered_; }

 private:
  void setPressedLook(bool pressed);
  void showLook();
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace platform
