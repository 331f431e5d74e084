#pragma once
// A text label drawn in its rectangle. Font size is in local units, so it
// scales with the object (a panel that pops in grows its texts with it).
#include "platform/components/Renderer.h"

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

  void draw(render::Display& display, const Camera& camera) override;

  // The first label on the object or below it (inactive ones included), or nullptr.
  static Label* firstOn(GameObject* object);
};

}  // namespace platform
