#pragma once
// A button: a press and release inside its rectangle fires onClick. While
// pressed, the image on the same object is drawn a little darker.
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

 private:
  void setPressedLook(bool pressed);
  bool pressed_ = false;
};

}  // namespace platform
