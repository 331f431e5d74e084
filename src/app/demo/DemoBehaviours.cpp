// Behaviours of the engine's demo scene: a sprite to drag, a button that
// bounces it with a tween, and a toggle whose state a label shows.
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/components/Label.h"

using namespace platform;

namespace {

// Keeps the grabbed point under the pointer: the press records how far the pointer is from the
// object's position, and each drag subtracts that. Pressed at x 105 on an object at 100, the
// object stands at 195 when the pointer reaches 200; z is kept.
class DemoDraggable : public Behaviour {
 public:
  void onPointerDown(const PointerEvent& e) override {
    const Vec3 p = gameObject().position();
    offset_ = {e.world.x - p.x, e.world.y - p.y, 0};
    log::info("demo: picked up \"{}\"", gameObject().name());
  }
  void onPointerDrag(const PointerEvent& e) override {
    gameObject().setPosition({e.world.x - offset_.x, e.world.y - offset_.y, gameObject().position().z});
  }
  void onPointerUp(const PointerEvent&) override {
    const Vec3 p = gameObject().position();
    log::info("demo: dropped \"{}\" at {:.0f} {:.0f}", gameObject().name(), p.x, p.y);
  }

 private:
  Vec3 offset_{};
};

class DemoBouncer : public Behaviour {
 public:
  Ref<GameObject> target;
  void bounce() {
    GameObject* t = target.get();
    if (!t) return;
    log::info("demo: bounce");
    // A second bounce may come within the 0.8 seconds of the first; the old tween is cancelled so
    // that two do not set the scale at once.
    Engine::current().tweens().cancel(*t);
    t->setLocalScale({0.6f, 0.6f, 1});
    Engine::current().tweens().scale(*t, {1, 1, 1}, 0.8f).ease(Ease::OutBounce).onComplete([] {
      log::info("demo: bounce finished");
    });
  }
};

class DemoStatus : public Behaviour {
 public:
  Ref<Label> label;
  void setState(bool on) {
    // The label is optional: the log line is written with or without it.
    if (Label* l = label.get()) l->text = on ? "Sound: on" : "Sound: off";
    log::info("demo: toggle {}", on ? "on" : "off");
  }
};

}  // namespace

// Ties each behaviour to a type name, and its reference and operation to names of their own; the
// draggable has none to expose.
void registerDemoBehaviours() {
  platform::registerType<DemoDraggable>("DemoDraggable");
  platform::registerType<DemoBouncer>("DemoBouncer", [](auto& t) {
    t.field("target", &DemoBouncer::target);
    t.op("bounce", &DemoBouncer::bounce);
  });
  platform::registerType<DemoStatus>("DemoStatus", [](auto& t) {
    t.field("label", &DemoStatus::label);
    t.op("setState", &DemoStatus::setState);
  });
}
