#pragma once
// Small visual behaviours that scene objects carry: a pulsing transparency
// (flashRed), a steady spin (Rotate), a push away from the player's touch for
// objects under 2D physics (Explosion), and ChangeSortingOrderParticles, which
// only carries a setting.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {
class Image;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

// At every physics step the alpha moves by spd; spd turns round once the
// alpha is at most 0.3 or above 0.7. Works on the object's sprite renderer,
// or on its screen image when it has no sprite.
class flashRed : public platform::Behaviour {
 public:
  platform::Ref<platform::SpriteRenderer> sp;
  float spd = -0.01f;

  void start() override;
  void fixedUpdate() override;
  float alpha() const;

 private:
  platform::Ref<platform::Image> image_;
};

// Turns the object about z by 50 degrees per second of frame time.
class Rotate : public platform::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 50;
  void update() override;
};

// A touch that begins pushes the object's rigid body away from the touch
// point, during the physics steps that follow that frame's input only.
class Explosion : public platform::Behaviour {
 public:
  float Power = 1;
  float Radius = 1;

  void fixedUpdate() override;

  // Force Power × falloff along the line from the point to the body, where
  // the falloff is 1 − distance / radius (none from the radius on, and none
  // at the point itself, which has no direction).
  static void AddExplosionForce(platform::Rigidbody2D& body, float expForce, platform::Vec3 expPosition,
                                float expRadius);
  static platform::Vec2 explosionForce(platform::Vec2 body, float expForce, platform::Vec2 expPosition,
                                       float expRadius);
};

class ChangeSortingOrderParticles : public platform::Behaviour {
 public:
  int NewSortingOrder = 0;  // not used by any operation
};
