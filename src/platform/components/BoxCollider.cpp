/*
 * Tests world points against a box by moving them into the object's local space, so rotation and
 * scale need no handling of their own.
 */
#include "platform/components/BoxCollider.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"

namespace platform {

bool BoxCollider::containsWorld(Vec3 world) const {
  const Vec3 local = gameObject().inverseTransformPoint(world);
  // The edges count as inside and depth is ignored: size.x 2 with offset.x 1 accepts local x from
  // 0 to 2.
  return local.x >= offset.x - size.x / 2 && local.x <= offset.x + size.x / 2 && local.y >= offset.y - size.y / 2 &&
         local.y <= offset.y + size.y / 2;
}

Vec3 BoxCollider::worldCentre() const { return gameObject().transformPoint({offset.x, offset.y, 0}); }

void registerBoxCollider() {
  registerType<BoxCollider>("BoxCollider", [](auto& t) {
    t.field("size", &BoxCollider::size);
    t.field("offset", &BoxCollider::offset);
    t.field("enabled", &BoxCollider::enabled);
  });
}

}  // namespace platform
