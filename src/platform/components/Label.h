#pragma once
// A text label drawn in its rectangle. Font size is in local units, so it
// scales with the object (a panel that pops in grows its texts with it).
#include "platform/components/Renderer.h"
#include "platform/render/Geometry.h"

#include <string>

namespace platform {

class Label : public Renderer {
 public:
  std::string text;
  float fontSize = 32;
  Color color{1, 1, 1, 1};
  std::string align = "center";   // left, center, right
  std::string valign = "middle";  // top, middle, bottom
  bool bold = false;
  // Text that would run past the box is drawn smaller until it fits; 0 lines
  // means any number (wrapped between words), 1 keeps a caption on one line.
  bool shrinkToFit = true;
  int maxLines = 0;

  void draw(render::Display& display, const Camera& camera) override;
  // The style and canvas box the label draws with (scale and camera applied).
  bool layout(const Camera& camera, render::TextStyle& style, render::RectF& box) const;

  // The first label on the object or below it (inactive ones included), or nullptr.
  static Label* firstOn(GameObject* object);
};

}  // namespace platform
