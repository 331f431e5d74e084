#pragma once
// A screen image filling its rectangle: a sprite (nine-sliced when a border
// is given) or a plain colour when no sprite is set.
#include "platform/components/Renderer.h"

#include <string>

namespace platform {

class Image : public Renderer {
 public:
  std::string sprite;
  Color color{1, 1, 1, 1};
  float sliceBorder = 0;  // texture pixels kept unstretched at each edge
  // Takes pointer presses so that nothing under it gets them (modal panels).
  bool raycastTarget = false;
  // A plain colour laid along an edge of the canvas (a strip at its bottom)
  // continues across the letterbox bar beyond that edge to the window's edge.
  bool reachesWindowEdge = false;

  void draw(render::Display& display, const Camera& camera) override;
  // The colour as drawn this frame (a button's pressed look darkens it).
  Color drawnColor() const;
  float pressedShade = 1;
  // 0 to 1: how much lighter it is drawn (a button under the mouse, which
  // sets kHoverLight).
  float hoverLight = 0;
  static constexpr float kHoverLight = 0.16f;
};

}  // namespace platform
