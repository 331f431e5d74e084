/*
 * Converts between canvas pixels and world units around the camera object's position, flipping y
 * on the way. Both directions share one scale, which must not be zero because worldToScreen
 * divides by it.
 */
#include "platform/components/Camera.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/render/Geometry.h"

namespace platform {

float Camera::unitsPerPixel() const { return orthographicSize * 2 / render::kCanvasHeight; }

Vec3 Camera::screenToWorld(Vec2 screen, float z) const {
  const Vec3 centre = gameObject().position();
  const float k = unitsPerPixel();
  // With orthographicSize 320 a pixel is 0.5 units, so the canvas corner (0, 0) lands 180 units
  // left of the centre and 320 above it.
  return {centre.x + (screen.x - render::kCanvasWidth / 2) * k, centre.y + (render::kCanvasHeight / 2 - screen.y) * k,
          z};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
  const Vec3 centre = gameObject().position();
  const float k = unitsPerPixel();
  return {(world.x - centre.x) / k + render::kCanvasWidth / 2, render::kCanvasHeight / 2 - (world.y - centre.y) / k};
}

Camera* Camera::main() { return Engine::exists() ? Engine::current().findObjectOfType<Camera>() : nullptr; }

void registerCamera() {
  registerType<Camera>("Camera", [](auto& t) {
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("background", &Camera::background);
  });
}

}  // namespace platform
