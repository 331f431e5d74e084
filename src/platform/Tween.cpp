/*
 * Animates positions, scales and plain numbers, one step per update. The factory methods all go
 * through add, which stores the tween and returns it to the caller; update then uses up the delay,
 * has begin fix the start value and calls apply with the eased progress. Cancelling and finishing
 * only set finished_, and update sweeps such tweens out after its loop, so active_ keeps its order
 * and size while callbacks run.
 */
#include "platform/Tween.h"

#include "platform/GameObject.h"

#include <algorithm>

namespace platform {
namespace {

float& axisOf(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

// A null target is allowed; hasTarget_ lets update tell a tween that never had one from a tween
// whose object is gone. The returned reference stays valid when the lists grow, because each tween
// has its own allocation, but not after the tween is swept out.
Tween& Tweens::add(Tween::Kind kind, GameObject* target, float duration) {
  auto tween = std::make_unique<Tween>();
  tween->kind_ = kind;
  if (target) {
    tween->target_ = target->ref();
    tween->hasTarget_ = true;
  }
  tween->duration_ = std::max(0.0f, duration);
  tween->id_ = nextId_++;
  Tween& ref = *tween;
  (updating_ ? added_ : active_).push_back(std::move(tween));
  return ref;
}

Tween& Tweens::moveWorld(GameObject& object, Vec3 to, float duration) {
  Tween& t = add(Tween::Kind::WorldPosition, &object, duration);
  t.to_ = to;
  return t;
}

Tween& Tweens::moveLocal(GameObject& object, Vec3 to, float duration) {
  Tween& t = add(Tween::Kind::LocalPosition, &object, duration);
  t.to_ = to;
  return t;
}

Tween& Tweens::moveWorldAxis(GameObject& object, int axis, float to, float duration) {
  Tween& t = add(Tween::Kind::WorldAxis, &object, duration);
  // An axis outside 0 to 2 is clamped, so 5 acts as 2. The goal sits in x whichever axis is
  // chosen; apply writes it to the right one.
  t.axis_ = std::clamp(axis, 0, 2);
  t.to_ = {to, 0, 0};
  return t;
}

Tween& Tweens::moveLocalAxis(GameObject& object, int axis, float to, float duration) {
  Tween& t = add(Tween::Kind::LocalAxis, &object, duration);
  t.axis_ = std::clamp(axis, 0, 2);
  t.to_ = {to, 0, 0};
  return t;
}

Tween& Tweens::scale(GameObject& object, Vec3 to, float duration) {
  Tween& t = add(Tween::Kind::Scale, &object, duration);
  t.to_ = to;
  return t;
}

Tween& Tweens::value(GameObject* owner, float from, float to, float duration) {
  Tween& t = add(Tween::Kind::Value, owner, duration);
  t.from_ = {from, 0, 0};
  t.to_ = {to, 0, 0};
  // Keeps begin from reading a start value from the owner, which may be null here.
  t.fromSet_ = true;
  return t;
}

void Tweens::cancel(uint64_t id) {
  for (auto* list : {&active_, &added_})
    for (auto& t : *list)
      if (t->id_ == id) t->finished_ = true;
}

void Tweens::cancel(const GameObject& object) {
  for (auto* list : {&active_, &added_})
    for (auto& t : *list)
      if (t->hasTarget_ && t->target_.get() == &object) t->finished_ = true;
}

bool Tweens::isTweening(const GameObject& object) const {
  // Tweens still in their delay count too, as do value tweens owned by the object.
  for (const auto* list : {&active_, &added_})
    for (const auto& t : *list)
      if (!t->finished_ && t->hasTarget_ && t->target_.get() == &object) return true;
  return false;
}

// The start value is read when the tween begins (after its delay), so a
// tween queued behind another starts from wherever the object then is.
void Tweens::begin(Tween& t, GameObject* target) {
  t.begun_ = true;
  if (t.fromSet_) return;
  GameObject& o = *target;
  switch (t.kind_) {
    case Tween::Kind::WorldPosition: t.from_ = o.position(); break;
    case Tween::Kind::LocalPosition: t.from_ = o.localPosition(); break;
    case Tween::Kind::WorldAxis: {
      Vec3 p = o.position();
      t.from_ = {axisOf(p, t.axis_), 0, 0};
      break;
    }
    case Tween::Kind::LocalAxis: {
      Vec3 p = o.localPosition();
      t.from_ = {axisOf(p, t.axis_), 0, 0};
      break;
    }
    case Tween::Kind::Scale: t.from_ = o.localScale(); break;
    case Tween::Kind::Value: break;
  }
}

void Tweens::apply(Tween& t, GameObject* o, float s) {
  const Vec3 v = t.from_ + (t.to_ - t.from_) * s;
  switch (t.kind_) {
    case Tween::Kind::WorldPosition: o->setPosition(v); break;
    case Tween::Kind::LocalPosition: o->setLocalPosition(v); break;
    // The position is read afresh each step and one axis replaced, so tweens on x and y can run
    // together on one object.
    case Tween::Kind::WorldAxis: {
      Vec3 p = o->position();
      axisOf(p, t.axis_) = v.x;
      o->setPosition(p);
      break;
    }
    case Tween::Kind::LocalAxis: {
      Vec3 p = o->localPosition();
      axisOf(p, t.axis_) = v.x;
      o->setLocalPosition(p);
      break;
    }
    case Tween::Kind::Scale: o->setLocalScale(v); break;
    case Tween::Kind::Value: break;
  }
  if (t.onValue_) t.onValue_(v.x);
  if (t.onVector_) t.onVector_(v);
}

void Tweens::update(float gameDelta, float realDelta) {
  updating_ = true;
  // Index loop: callbacks may add tweens (to added_) or cancel others.
  for (size_t i = 0; i < active_.size(); ++i) {
    Tween& t = *active_[i];
    if (t.finished_) continue;
    GameObject* target = t.hasTarget_ ? t.target_.get() : nullptr;  // looked up once a step
    if (t.hasTarget_ && !target) {
      t.finished_ = true;  // its object is gone: stop silently
      continue;
    }
    float dt = t.realTime_ ? realDelta : gameDelta;
    if (!t.begun_) {
      // With a delay of 0.05 and steps of 0.02, the delay falls to 0.03, then 0.01; the third step
      // uses that up and its remaining 0.01 counts as elapsed time.
      if (t.delay_ > dt) {
        t.delay_ -= dt;
        continue;
      }
      dt -= t.delay_;
      t.delay_ = 0;
      begin(t, target);
    }
    t.elapsed_ += dt;
    const bool done = t.elapsed_ >= t.duration_;
    // The last step uses exactly 1, so overshoot never shows: 0.52 elapsed of 0.5 gives 1. A zero
    // duration is never divided by.
    const float progress = done || t.duration_ <= 0 ? 1.0f : t.elapsed_ / t.duration_;
    apply(t, target, ease(t.ease_, progress));
    if (done) {
      // Set before the completion callback, so isTweening no longer counts this tween when called
      // from there.
      t.finished_ = true;
      // The step callback may have destroyed the object; then no completion.
      if (t.onComplete_ && (!t.hasTarget_ || t.target_)) {
        auto done_callback = std::move(t.onComplete_);
        done_callback();
      }
    }
  }
  updating_ = false;
  std::erase_if(active_, [](const std::unique_ptr<Tween>& t) { return t->finished_; });
  // Tweens added by callbacks join only now, so their first step comes with the next update.
  for (auto& t : added_) active_.push_back(std::move(t));
  added_.clear();
}

}  // namespace platform
