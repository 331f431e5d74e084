#pragma once
// The tween facility: moves an object's world or local position (or one
// coordinate of it), scales an object, or interpolates a number, over a
// duration after a delay, along an easing curve, on game or real time.
//
//   engine.tweens().moveWorldX(block, target, 0.2f).ease(Ease::Linear).onComplete([] {});
//
// A tween whose object is destroyed stops without calling back.
#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class GameObject;

class Tween {
 public:
  enum class Kind { WorldPosition, LocalPosition, WorldAxis, LocalAxis, Scale, Value };

  Tween& delay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  Tween& ease(Ease curve) {
    ease_ = curve;
    return *this;
  }
  Tween& realTime(bool useRealTime = true) {
    realTime_ = useRealTime;
    return *this;
  }
  Tween& onUpdate(std::function<void(float)> step) {
    onValue_ = std::move(step);
    return *this;
  }
  Tween& onUpdateVector(std::function<void(Vec3)> step) {
    onVector_ = std::move(step);
    return *this;
  }
  Tween& onComplete(std::function<void()> done) {
    onComplete_ = std::move(done);
    return *this;
  }
  uint64_t id() const { return id_; }

 private:
  friend class Tweens;
  Kind kind_ = Kind::Value;
  Ref<GameObject> target_;
  bool hasTarget_ = false;
  int axis_ = 0;  // 0 x, 1 y, 2 z for the axis kinds
  Vec3 from_{}, to_{};
  bool fromSet_ = false;  // otherwise taken from the object when the tween begins
  float duration_ = 0, delay_ = 0, elapsed_ = 0;
  bool begun_ = false, realTime_ = false, finished_ = false;
  Ease ease_ = Ease::OutExpo;
  std::function<void(float)> onValue_;
  std::function<void(Vec3)> onVector_;
  std::function<void()> onComplete_;
  uint64_t id_ = 0;
};

class Tweens {
 public:
  Tween& moveWorld(GameObject& object, Vec3 to, float duration);
  Tween& moveLocal(GameObject& object, Vec3 to, float duration);
  // One coordinate (0 x, 1 y, 2 z) of the world or local position.
  Tween& moveWorldAxis(GameObject& object, int axis, float to, float duration);
  Tween& moveLocalAxis(GameObject& object, int axis, float to, float duration);
  Tween& moveWorldX(GameObject& o, float to, float d) { return moveWorldAxis(o, 0, to, d); }
  Tween& moveWorldY(GameObject& o, float to, float d) { return moveWorldAxis(o, 1, to, d); }
  Tween& moveLocalX(GameObject& o, float to, float d) { return moveLocalAxis(o, 0, to, d); }
  Tween& moveLocalY(GameObject& o, float to, float d) { return moveLocalAxis(o, 1, to, d); }
  Tween& scale(GameObject& object, Vec3 to, float duration);
  // A number from `from` to `to`; give an owner so the tween ends with it.
  Tween& value(GameObject* owner, float from, float to, float duration);

  void cancel(uint64_t id);
  // Cancels every tween on the object, without calling back.
  void cancel(const GameObject& object);
  bool isTweening(const GameObject& object) const;
  size_t count() const { return active_.size() + added_.size(); }

  // Advances every tween by the frame's game and real time.
  void update(float gameDelta, float realDelta);

 private:
  Tween& add(Tween::Kind kind, GameObject* target, float duration);
  void begin(Tween& tween, GameObject* target);
  void apply(Tween& tween, GameObject* target, float s);

  std::vector<std::unique_ptr<Tween>> active_;
  std::vector<std::unique_ptr<Tween>> added_;  // made while updating; join after
  uint64_t nextId_ = 1;
  bool updating_ = false;
};

}  // namespace platform
