/*
 * Gives scene objects small behaviours driven by the engine's callbacks: flashRed and Explosion
 * act in the physics step, Rotate in the frame update. flashRed relies on start to find what it
 * fades, while Explosion looks up its camera and body at each press. registerEffects makes the
 * types and their settings known by name.
 */
#include "scene/Effects.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputState.h"
#include "platform/Registry.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/Rigidbody2D.h"
#include "platform/components/SpriteRenderer.h"

#include <cmath>

using namespace platform;

// The object's own sprite renderer replaces whatever the sp field was set to. Without one, sp
// keeps its value and still goes before image_ in alpha and fixedUpdate.
void flashRed::start() {
  if (SpriteRenderer* own = gameObject().getComponent<SpriteRenderer>())
    sp = own->refAs<SpriteRenderer>();
  else if (Image* image = gameObject().getComponent<Image>())
    image_ = image->refAs<Image>();
}

float flashRed::alpha() const {
  if (SpriteRenderer* s = sp.get()) return s->color.a;
  if (Image* i = image_.get()) return i->color.a;
  return 0;
}

void flashRed::fixedUpdate() {
  Color* color = nullptr;
  if (SpriteRenderer* s = sp.get())
    color = &s->color;
  else if (Image* i = image_.get())
    color = &i->color;
  if (!color) return;
  color->a = color->a + spd;
  if (color->a <= 0.3f || color->a > 0.7f) spd = -spd;
}

void Rotate::update() {
  GameObject& o = gameObject();
  // Scaling by deltaTime keeps the speed independent of frame rate: a frame of 0.02 s turns the
  // object by 1 degree.
  o.setLocalRotation(o.localRotation() + kDegreesPerSecond * Engine::current().time().deltaTime);
}

Vec2 Explosion::explosionForce(Vec2 body, float expForce, Vec2 expPosition, float expRadius) {
  const Vec2 d{body.x - expPosition.x, body.y - expPosition.y};
  const float distance = std::sqrt(d.x * d.x + d.y * d.y);
  // Keeps the divisions below from dividing by zero.
  if (distance <= 0 || expRadius <= 0) return {};
  float falloff = 1 - distance / expRadius;
  if (falloff <= 0) falloff = 0;
  // Dividing by distance makes d a unit direction. A body at (3, 4) with the point at the origin,
  // force 100 and radius 10 has distance 5 and falloff 0.5, so scale is 10 and the force (30, 40),
  // of length 50.
  const float scale = expForce * falloff / distance;
  return {d.x * scale, d.y * scale};
}

void Explosion::AddExplosionForce(Rigidbody2D& body, float expForce, Vec3 expPosition, float expRadius) {
  // Distance is measured in x and y only; the z of both positions is dropped.
  const Vec3 p = body.gameObject().position();
  const Vec2 force = explosionForce({p.x, p.y}, expForce, {expPosition.x, expPosition.y}, expRadius);
  if (force.x != 0 || force.y != 0) body.addForce(force);
}

void Explosion::fixedUpdate() {
  if (!InputState::pointerWentDown()) return;
  Camera* camera = Camera::main();
  Rigidbody2D* body = gameObject().getComponent<Rigidbody2D>();
  if (!camera || !body) return;
  const Vec3 point = camera->screenToWorld(InputState::pointerPosition(), 10);
  AddExplosionForce(*body, Power * 100, point, Radius);
}

void registerEffects() {
  platform::registerType<flashRed>("flashRed", [](auto& t) {
    t.field("sp", &flashRed::sp);
    t.field("spd", &flashRed::spd);
  });
  platform::registerType<Rotate>("Rotate");
  platform::registerType<Explosion>("Explosion", [](auto& t) {
    t.field("Power", &Explosion::Power);
    t.field("Radius", &Explosion::Radius);
  });
  platform::registerType<ChangeSortingOrderParticles>("ChangeSortingOrderParticles", [](auto& t) {
    t.field("NewSortingOrder", &ChangeSortingOrderParticles::NewSortingOrder);
  });
}
