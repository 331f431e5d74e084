/*
 * Turns an object into one canvas point by taking a world position from the object and projecting
 * it with the main camera.
 */
#include "app/ScreenCentre.h"

#include "platform/components/BoxCollider.h"
#include "platform/components/Camera.h"
#include "platform/components/RectTransform.h"
#include "platform/components/SpriteRenderer.h"

using namespace platform;

std::optional<Vec2> screenCentreOf(const GameObject& o) {
  const Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  Vec3 world = o.position();
  // First match wins: an object with both a rectangle and a sprite is measured by its rectangle.
  if (const auto* rect = o.getComponent<RectTransform>())
    world = rect->worldCentre();
  else if (const auto* box = o.getComponent<BoxCollider>())
    world = box->worldCentre();
  else if (const auto* sprite = o.getComponent<SpriteRenderer>())
    world = sprite->boundsCentre();
  return camera->worldToScreen(world);
}
