#pragma once
// Base of everything drawn: sprites, images, labels, input fields. Drawn back
// to front in the order DrawOrder below defines.
#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>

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

// The one meaning of "drawn on top". Things are drawn back to front: by
// sorting order, then by depth (farther z first, so nearer z is on top),
// then in tree order (a top-to-bottom walk of the loaded scenes, and an
// object's components in order). The presenter draws in this order and the
// pointer router gives a press to the last thing in it under the pointer.
struct DrawOrder {
  int sortingOrder = 0;
  float z = 0;             // world depth of the object
  uint32_t object = 0;     // the object's place in the walk
  uint32_t component = 0;  // the renderer's place among the object's components

  // True when `a` is drawn before `b`, that is under it.
  static bool before(const DrawOrder& a, const DrawOrder& b);

  // The place of one renderer (at `component` on `object`, the object at
  // `objectIndex` in the walk).
  static DrawOrder of(const Renderer& renderer, const GameObject& object, uint32_t objectIndex, uint32_t component);
  // The place of an object: that of its topmost renderer (enabled or not),
  // or sorting order 0 at its depth when it has none.
  static DrawOrder of(const GameObject& object, uint32_t objectIndex);
};

// The screen rectangle (canvas pixels) and rotation of a world-space box
// given by its local lower-left and upper-right corners on an object.
struct ScreenBox {
  float x, y, w, h;    // unrotated box centred where the world box's centre lands
  float angleDegrees;  // clockwise on screen
};
ScreenBox screenBox(const GameObject& object, Vec3 localLowerLeft, Vec3 localUpperRight, const Camera& camera);

}  // namespace platform
