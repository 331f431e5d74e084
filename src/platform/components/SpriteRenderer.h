#pragma once
// A sprite in the world. Its own size is the image's pixel size divided by
// pixelsPerUnit; the pivot (0..1 of the size) is where the object's origin
// sits, so a block sprite with pivot (0, 0) has its origin at its lower-left.
#include "platform/components/Renderer.h"

#include <memory>
#include <string>

namespace platform {

namespace render {
class Texture;
}

class SpriteRenderer : public Renderer {
 public:
  std::string sprite;  // resource path, e.g. "slidora/sprite/blocks1"
  Color color{1, 1, 1, 1};
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};

  // The sprite's own size in local units, before any scaling.
  Vec2 spriteSize() const;
  // The world-space size of what is drawn (own size times the world scale).
  Vec2 boundsSize() const;
  // World-space lower-left corner and centre of the drawn bounds (unrotated).
  Vec3 boundsMin() const;
  Vec3 boundsCentre() const;

  void draw(render::Display& display, const Camera& camera) override;
};

}  // namespace platform
