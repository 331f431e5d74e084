#pragma once
// An orthographic camera. It shows orthographicSize world units above and
// below its position over the 1280-pixel height of the design canvas, so the
// default size of 640 maps one world unit to one canvas pixel.
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Camera : public Component {
 public:
  float orthographicSize = 640;
  Color background{0.1f, 0.1f, 0.12f, 1};

  // Canvas pixels (origin top-left, y down) to a world point at depth z.
  Vec3 screenToWorld(Vec2 screen, float z = 0) const;
  Vec2 worldToScreen(Vec3 world) const;
  // World units per canvas pixel.
  float unitsPerPixel() const;

  // The first active camera of the loaded scenes.
  static Camera* main();
};

}  // namespace platform
