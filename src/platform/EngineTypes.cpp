/*
 * Registers the engine's built-in component types, once per process: the first call runs every
 * register function declared here, and later calls return at once. A new built-in type needs both
 * a declaration and a call in this list.
 */
#include "platform/EngineTypes.h"

namespace platform {

// Each of these sits next to the classes it registers.
void registerAudioSource();
void registerBoxCollider();
void registerButton();
void registerCamera();
void registerImage();
void registerInputField();
void registerLabel();
void registerRectTransform();
void registerRigidbody2D();
void registerSpriteRenderer();
void registerToggle();

void registerEngineTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerAudioSource();
  registerBoxCollider();
  registerButton();
  registerCamera();
  registerImage();
  registerInputField();
  registerLabel();
  registerRectTransform();
  registerRigidbody2D();
  registerSpriteRenderer();
  registerToggle();
}

}  // namespace platform
