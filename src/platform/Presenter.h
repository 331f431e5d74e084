#pragma once
// Draws the loaded scenes through the main camera: every enabled renderer of
// the active objects, back to front in DrawOrder (components/Renderer.h):
// by sorting order, then by depth (farther z first), then in tree order.
namespace platform {

namespace render {
class Display;
}

class Presenter {
 public:
  explicit Presenter(render::Display& display) : display_(display) {}
  void draw();
  // Number of renderers drawn in the last frame.
  int drawn() const { return drawn_; }

 private:
  render::Display& display_;
  int drawn_ = 0;
};

}  // namespace platform
