/*
 * Runs Box2D bodies for the objects that carry this component. Enabling one enters it in a shared
 * list, and the engine's physics hook then calls step, which creates missing bodies, copies
 * settings and forces into Box2D, advances the world and writes the results back to dynamic
 * objects. Positions are in game units outside and metres inside. Other body types follow their
 * objects, and a dynamic body does so when code has moved its object.
 */
#include "platform/components/Rigidbody2D.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/components/BoxCollider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

struct World {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<Rigidbody2D*> bodies;
};

// Separate from theWorld() so that remove() can look for a world without creating one.
std::unique_ptr<World>& world() {
  static std::unique_ptr<World> w;
  return w;
}

World& theWorld() {
  auto& w = world();
  if (!w) w = std::make_unique<World>();
  return *w;
}

// Used for positions, velocities, forces and gravity alike, so all of them are given in game
// units.
b2Vec2 toWorld(Vec2 units) { return b2Vec2(units.x / Physics2D::kUnitsPerMetre, units.y / Physics2D::kUnitsPerMetre); }

b2BodyType toBox2d(Rigidbody2D::BodyType type) {
  switch (type) {
    case Rigidbody2D::BodyType::Dynamic: return b2_dynamicBody;
    case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

}  // namespace

// Copies the settings but not the Box2D body, the pending force or the last written position. Two
// components sharing one body would both destroy it.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Behaviour(other),
      bodyType(other.bodyType),
      mass(other.mass),
      gravityScale(other.gravityScale),
      drag(other.drag),
      angularDrag(other.angularDrag),
      fixedRotation(other.fixedRotation) {}

// The list and the Box2D world hold plain pointers, so both must let go before the component's
// memory does.
Rigidbody2D::~Rigidbody2D() { Physics2D::remove(*this); }

// Forces add up until the next step, which applies the sum once and clears it.
void Rigidbody2D::addForce(Vec2 force) {
  pending_.x += force.x;
  pending_.y += force.y;
}

Vec2 Rigidbody2D::velocity() const {
  // The body is made in the first step after enabling, so until then the velocity reads as zero.
  if (!body_) return {};
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x * Physics2D::kUnitsPerMetre, v.y * Physics2D::kUnitsPerMetre};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(toWorld(v));
}

void Rigidbody2D::onEnable() {
  Physics2D::add(*this);
  if (body_) body_->SetEnabled(true);
}

void Rigidbody2D::onDisable() {
  if (body_) body_->SetEnabled(false);
}

void Physics2D::add(Rigidbody2D& body) {
  auto& list = theWorld().bodies;
  // Runs at each enable, and disabling does not take the component off the list, so a second entry
  // has to be prevented here.
  if (std::find(list.begin(), list.end(), &body) == list.end()) list.push_back(&body);
}

void Physics2D::remove(Rigidbody2D& body) {
  auto& w = world();
  if (!w) return;
  std::erase(w->bodies, &body);
  // Destroying the body also frees its fixtures; clearing the pointer afterwards keeps velocity()
  // and the others off freed memory.
  if (body.body_) w->world.DestroyBody(body.body_);
  body.body_ = nullptr;
}

void Physics2D::createBody(Rigidbody2D& rb) {
  GameObject& object = rb.gameObject();
  const Vec3 p = object.position();
  b2BodyDef def;
  def.type = toBox2d(rb.bodyType);
  def.position = toWorld({p.x, p.y});
  def.angle = object.rotation() * kPi / 180;
  def.fixedRotation = rb.fixedRotation;
  b2Body* body = theWorld().world.CreateBody(&def);

  // Without a collider the body has no shape and touches nothing; its mass
  // still counts.
  if (const BoxCollider* collider = object.getComponent<BoxCollider>()) {
    const Vec3 scale = object.lossyScale();
    // SetAsBox takes half sides in metres. The absolute value allows mirrored objects, and the
    // floor of 0.001 keeps a zero size or scale from giving Box2D a flat polygon.
    const float hw = std::max(0.001f, std::abs(collider->size.x * scale.x) / 2 / kUnitsPerMetre);
    const float hh = std::max(0.001f, std::abs(collider->size.y * scale.y) / 2 / kUnitsPerMetre);
    b2PolygonShape box;
    // The offset keeps its sign under a negative scale, so the box moves to the mirrored side with
    // the object.
    box.SetAsBox(hw, hh, toWorld({collider->offset.x * scale.x, collider->offset.y * scale.y}), 0);
    b2FixtureDef fixture;
    fixture.density = 1;
    fixture.friction = 0.4f;
    fixture.shape = &box;
    body->CreateFixture(&fixture);
  }
  if (rb.bodyType == Rigidbody2D::BodyType::Dynamic && rb.mass > 0) {
    // The shape gives the inertia's form; the mass is the one set.
    b2MassData data;
    body->GetMassData(&data);
    // Inertia grows with the mass: a shape of mass 4 and inertia 2, set to mass 10, gets factor
    // 2.5 and inertia 5. Where there is no positive inertia to scale, mass 10 gets 0.1.
    const float factor = data.mass > 0 ? rb.mass / data.mass : 1;
    data.I = data.I > 0 ? data.I * factor : rb.mass * 0.01f;
    data.mass = rb.mass;
    body->SetMassData(&data);
  }
  rb.body_ = body;
  // Remembers where the object stood, so the next comparison in step() can tell whether code has
  // moved it since.
  rb.written_ = p;
  rb.hasWritten_ = true;
}

void Physics2D::attach(Engine& engine) {
  engine.hooks().physicsStep = [](float seconds) { step(seconds); };
}

void Physics2D::step(float seconds) {
  World& w = theWorld();
  w.world.SetGravity(toWorld(gravity));
  const std::vector<Rigidbody2D*> bodies = w.bodies;
  std::vector<Rigidbody2D*> live;
  for (Rigidbody2D* rb : bodies) {
    if (rb->destroyed() || !rb->isActiveAndEnabled()) {
      // Forces given while inactive are dropped, so they do not burst out together on enabling.
      rb->pending_ = {};
      continue;
    }
    if (!rb->body_) createBody(*rb);
    b2Body* body = rb->body_;
    GameObject& object = rb->gameObject();
    // The comparison with written_ is exact on purpose of that field: it holds the position read
    // back after the last step, so an untouched object matches and its body keeps the transform
    // Box2D gave it.
    const Vec3 p = object.position();
    // Moved by code (or not dynamic): the body goes where the object is.
    if (rb->bodyType != Rigidbody2D::BodyType::Dynamic || !rb->hasWritten_ || p.x != rb->written_.x ||
        p.y != rb->written_.y)
      body->SetTransform(toWorld({p.x, p.y}), object.rotation() * kPi / 180);
    // Pushed at each step, so changes to these four fields act on the existing body. Mass,
    // fixedRotation and the collider's box are read only when the body is created.
    body->SetType(toBox2d(rb->bodyType));
    body->SetGravityScale(rb->gravityScale);
    body->SetLinearDamping(rb->drag);
    body->SetAngularDamping(rb->angularDrag);
    // The true wakes a sleeping body. Skipping a zero force lets resting bodies stay asleep.
    if (rb->pending_.x != 0 || rb->pending_.y != 0) body->ApplyForceToCenter(toWorld(rb->pending_), true);
    rb->pending_ = {};
    live.push_back(rb);
  }
  // 8 velocity and 3 position iterations for Box2D's solver.
  w.world.Step(seconds, 8, 3);
  for (Rigidbody2D* rb : live) {
    if (rb->bodyType != Rigidbody2D::BodyType::Dynamic) continue;
    GameObject& object = rb->gameObject();
    const b2Vec2 bp = rb->body_->GetPosition();
    const Vec3 old = object.position();
    // Physics knows no depth, so the object keeps its own z and with it its drawing order.
    const Vec3 now{bp.x * kUnitsPerMetre, bp.y * kUnitsPerMetre, old.z};
    object.setPosition(now);
    const float degrees = rb->body_->GetAngle() * 180 / kPi;
    const float parentRotation = object.parent() ? object.parent()->rotation() : 0;
    // Box2D's angle is a world angle, but the object stores a local one: 90 degrees under a parent
    // turned by 30 is stored as 60.
    object.setLocalRotation(degrees - parentRotation);
    // Read back instead of taken from now, so that any rounding in the object's transform does not
    // look like a move by code.
    rb->written_ = object.position();
    rb->hasWritten_ = true;
  }
}

void registerRigidbody2D() {
  registerType<Rigidbody2D>("Rigidbody2D", [](auto& t) {
    // Read from a word. An unknown one is reported and leaves the body type as it was.
    t.field("bodyType", std::function<void(Rigidbody2D&, const Json&, LoadContext&)>(
                            [](Rigidbody2D& body, const Json& value, LoadContext& ctx) {
                              const std::string type = value.asText();
                              if (type == "dynamic")
                                body.bodyType = Rigidbody2D::BodyType::Dynamic;
                              else if (type == "kinematic")
                                body.bodyType = Rigidbody2D::BodyType::Kinematic;
                              else if (type == "static")
                                body.bodyType = Rigidbody2D::BodyType::Static;
                              else
                                ctx.error("bodyType must be dynamic, kinematic or static, not " + value.dump());
                            }));
    t.field("mass", &Rigidbody2D::mass);
    t.field("gravityScale", &Rigidbody2D::gravityScale);
    t.field("drag", &Rigidbody2D::drag);
    t.field("angularDrag", &Rigidbody2D::angularDrag);
    t.field("fixedRotation", &Rigidbody2D::fixedRotation);
  });
}

}  // namespace platform
