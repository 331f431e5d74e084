/*
 * Draws a rectangle on the canvas as either a plain colour or a sprite, then lays a second,
 * lighter pass over it when a hover light is set. The box comes from the object and camera, and
 * the tint from the colour and the pressed shade. Modes switched on in the display are switched
 * off again before the draw ends.
 */
#include "platform/components/Image.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/components/SpriteAssets.h"
#include "platform/components/Widget.h"
#include "platform/render/Display.h"

namespace platform {

Color Image::drawnColor() const {
  // Alpha is left alone, so a pressed image darkens without becoming more transparent.
  return {color.r * pressedShade, color.g * pressedShade, color.b * pressedShade, color.a};
}

void Image::draw(render::Display& display, const Camera& camera) {
  const ScreenBox box = widgetBox(gameObject(), camera);
  if (!isDrawable({box.w, box.h})) return;
  const render::RectF rect{box.x, box.y, box.w, box.h};
  const Color tint = drawnColor();
  if (sprite.empty()) {
    display.setReachesWindowEdge(reachesWindowEdge);
    display.fillRect(rect, tint);
    // The setting stays in the display until changed, so leaving it on would affect what is drawn
    // next.
    display.setReachesWindowEdge(false);
    // Lighter: a little white over the plain colour.
    if (hoverLight > 0) display.fillRect(rect, {1, 1, 1, hoverLight * tint.a});
    return;
  }
  auto texture = SpriteAssets::texture(sprite);
  if (!texture) return;
  const auto drawSprite = [&](Color with) {
    if (sliceBorder > 0)
      display.drawTextureSliced(texture, rect, render::SliceBorder(sliceBorder), with);
    else
      display.drawTexture(texture, rect, with, box.angleDegrees);
  };
  drawSprite(tint);
  if (hoverLight > 0) {
    // Lighter: the sprite's own colours added once more, a fraction strong,
    // so its shape and shading stay as they are.
    display.setAdditive(true);
    // The strength scales with the image's own alpha: a hover light of 0.16 on a half-transparent
    // image adds 0.08, so a faded image is not lit at full strength.
    drawSprite({tint.r, tint.g, tint.b, hoverLight * tint.a});
    display.setAdditive(false);
  }
}

void registerImage() {
  registerType<Image>("Image", [](auto& t) {
    t.field("sprite", &Image::sprite);
    t.field("color", &Image::color);
    t.field("sliceBorder", &Image::sliceBorder);
    t.field("raycastTarget", &Image::raycastTarget);
    t.field("reachesWindowEdge", &Image::reachesWindowEdge);
    t.field("sortingOrder", &Image::sortingOrder);
    t.field("enabled", &Image::enabled);
  });
}

}  // namespace platform
