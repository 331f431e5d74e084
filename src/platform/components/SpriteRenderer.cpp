/*
 * Sizes and places a sprite from its image's pixels, pixelsPerUnit and pivot, and draws it through
 * a camera. The bounds apply the object's world scale to spriteSize(), while draw() passes
 * unscaled local corners and the object to screenBox().
 */
#include "platform/components/SpriteRenderer.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/components/Camera.h"
#include "platform/components/SpriteAssets.h"
#include "platform/render/Display.h"

#include <cmath>

namespace platform {

// A 200 × 100 pixel image at 100 pixels per unit is 2 × 1 units. An unknown image size, or a
// pixelsPerUnit that cannot be divided by, gives zero.
Vec2 SpriteRenderer::spriteSize() const {
  const auto pixels = SpriteAssets::pixelSize(sprite);
  if (!pixels || pixelsPerUnit <= 0) return {0, 0};
  return {pixels->x / pixelsPerUnit, pixels->y / pixelsPerUnit};
}

Vec2 SpriteRenderer::boundsSize() const {
  const Vec2 own = spriteSize();
  const Vec3 scale = gameObject().lossyScale();
  // A negative scale mirrors the sprite; without fabs the size would turn negative and boundsMin()
  // would land on the wrong side.
  return {std::fabs(own.x * scale.x), std::fabs(own.y * scale.y)};
}

Vec3 SpriteRenderer::boundsCentre() const {
  const Vec2 own = spriteSize();
  return gameObject().transformPoint({(0.5f - pivot.x) * own.x, (0.5f - pivot.y) * own.y, 0});
}

Vec3 SpriteRenderer::boundsMin() const {
  const Vec3 c = boundsCentre();
  const Vec2 b = boundsSize();
  return {c.x - b.x / 2, c.y - b.y / 2, c.z};
}

void SpriteRenderer::draw(render::Display& display, const Camera& camera) {
  auto texture = SpriteAssets::texture(sprite);
  if (!texture) return;
  const Vec2 own = spriteSize();
  // A 2 × 1 sprite with pivot (0.5, 0.5) runs from (-1, -0.5) to (1, 0.5).
  const Vec3 lowerLeft{-pivot.x * own.x, -pivot.y * own.y, 0};
  const Vec3 upperRight{lowerLeft.x + own.x, lowerLeft.y + own.y, 0};
  const ScreenBox box = screenBox(gameObject(), lowerLeft, upperRight, camera);
  if (!isDrawable({box.w, box.h})) return;
  display.drawTexture(texture, {box.x, box.y, box.w, box.h}, color, box.angleDegrees);
}

void registerSpriteRenderer() {
  registerType<SpriteRenderer>("SpriteRenderer", [](auto& t) {
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
    t.field("pivot", &SpriteRenderer::pivot);
    t.field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.field("enabled", &SpriteRenderer::enabled);
  });
}

}  // namespace platform
