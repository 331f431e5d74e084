#pragma once
// Base of everything drawn: sprites, images, labels, input fields. Drawn back
// to front by sorting order, then by depth (farther z first), then in tree
// order.
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

namespace render {
class Display;
struct RectF;
}  // namespace render
class Camera;

class Renderer : public Component {
 public:
  int sortingOrder = 0;
  bool enabled = true;

  virtual void draw(render::Display& display, const Camera& camera) = 0;

  // Sides beyond this many canvas pixels (the canvas is 720 x 1280) come only
  // from a broken size or scale in the data.
  static constexpr float kMaxDrawnSide = 65536;

 protected:
  struct ScreenBoxSize {
    float w, h;
  };
  // False when a box to draw is not a finite size or has a side beyond
  // kMaxDrawnSide: it is then not drawn, and the first time a log line names
  // the object and the size.
  bool isDrawable(ScreenBoxSize size);

 private:
  bool refusalLogged_ = false;
};

// The screen rectangle (canvas pixels) and rotation of a world-space box
// given by its local lower-left and upper-right corners on an object.
struct ScreenBox {
  float x, y, w, h;  // unrotated box centred where the world box's centre lands
  float angleDegrees;  // clockwise on screen
};
ScreenBox screenBox(const GameObject& object, Vec3 localLowerLeft, Vec3 localUpperRight, const Camera& camera);

}  // namespace platform
