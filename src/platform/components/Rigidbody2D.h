#pragma once
// A 2D rigid body under the physics world (Box2D). Its object follows the
// body after every fixed step; moving the object by code moves the body
// there. Its shape is the object's BoxCollider when it has one; without one
// it collides with nothing. Units are world units (canvas pixels at the default camera);
// the world works in metres of 100 units.
#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

class b2Body;

namespace platform {

class Rigidbody2D : public Behaviour {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;          // kg
  float gravityScale = 1;  // 0: floats
  float drag = 0;          // linear damping, per second
  float angularDrag = 0.05f;
  bool fixedRotation = false;

  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  // A force (kg · units / s²) acting through the centre during the next
  // physics step only; forces added before a step add up.
  void addForce(Vec2 force);
  // The forces waiting for the next step.
  Vec2 pendingForce() const { return pending_; }
  Vec2 velocity() const;  // units per second
  void setVelocity(Vec2 velocity);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics2D;
  b2Body* body_ = nullptr;
  Vec2 pending_{};
  Vec3 written_{};  // the object's position as the last step left it
  bool hasWritten_ = false;
};

// The one physics world of the process, stepped from the engine's fixed step.
class Physics2D {
 public:
  static constexpr float kUnitsPerMetre = 100;
  // Gravity in world units per second squared (9.81 m/s² down).
  static inline Vec2 gravity{0, -981};

  // Makes the engine's fixed 50 Hz step run the physics world.
  static void attach(class Engine& engine);
  // One step: forces, integration, objects moved to their bodies.
  static void step(float seconds);

 private:
  friend class Rigidbody2D;
  static void add(Rigidbody2D& body);
  static void remove(Rigidbody2D& body);
  static void createBody(Rigidbody2D& body);
};

}  // namespace platform
