#pragma once
// A rectangular collision shape in the object's local units; pointer events
// over it go to the object's behaviours.
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class BoxCollider : public Component {
 public:
  Vec2 size{1, 1};
  Vec2 offset{0, 0};  // centre of the box from the object's origin
  bool enabled = true;

  bool containsWorld(Vec3 world) const;
  Vec3 worldCentre() const;
};

}  // namespace platform
