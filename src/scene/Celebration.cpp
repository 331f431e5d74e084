/*
 * Creates count star sprites under the object when it is enabled and leaves all motion to the
 * engine's tweens, which move each star outward, grow it and fade it. A last tween on the object
 * itself acts as a timer that destroys it once the stars are done.
 */
#include "scene/Celebration.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/components/SpriteRenderer.h"

#include <cmath>
#include <numbers>

using namespace platform;

void Celebration::onEnable() {
  // The scene keeps the original inactive; each copy bursts when activated.
  Engine& engine = Engine::current();
  const Color palette[] = {{1, 0.82f, 0.35f, 1}, {1, 0.55f, 0.3f, 1}, {0.45f, 0.8f, 0.7f, 1}, {1, 1, 1, 1}};
  for (int i = 0; i < count; ++i) {
    GameObject& star = engine.createObject("spark", &gameObject());
    auto& renderer = star.addComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.pixelsPerUnit = 1.6f + float(i % 3) * 0.6f;
    renderer.sortingOrder = 90;
    renderer.color = palette[i % 4];
    const float angle = 2 * std::numbers::pi_v<float> * float(i) / float(count) + float(i % 2) * 0.2f;
    // Spreads the stars between 65% and 100% of radius in a repeating pattern of five: at radius
    // 320, star 0 reaches 208, star 1 264 and star 2 320.
    const float reach = radius * (0.65f + 0.35f * float((i * 7) % 5) / 4.0f);
    star.setLocalPosition({0, 0, 0});
    star.setLocalScale({0.3f, 0.3f, 1});
    engine.tweens()
        .moveLocal(star, {std::cos(angle) * reach, std::sin(angle) * reach, 0}, duration)
        .ease(Ease::OutExpo);
    engine.tweens().scale(star, {1, 1, 1}, duration * 0.4f).ease(Ease::OutBounce);
    Ref<GameObject> ref = star.ref();
    // Fades over the second half, so alpha reaches 0 at duration. The callback holds a Ref, not
    // the star, since the star may be gone by then.
    engine.tweens().value(&star, 1, 0, duration * 0.5f).delay(duration * 0.5f).onUpdate([ref](float a) {
      if (GameObject* s = ref.get())
        if (auto* r = s->getComponent<SpriteRenderer>()) r->color.a = a;
    });
  }
  Ref<GameObject> self = gameObject().ref();
  // The tweened value is unused; only the end matters, 0.1 after the fade.
  engine.tweens().value(&gameObject(), 0, 1, duration + 0.1f).onComplete([self] {
    if (GameObject* o = self.get()) Engine::current().destroy(*o);
  });
}

void registerCelebration() {
  platform::registerType<Celebration>("Celebration", [](auto& t) {
    t.field("sprite", &Celebration::sprite);
    t.field("count", &Celebration::count);
    t.field("radius", &Celebration::radius);
    t.field("duration", &Celebration::duration);
  });
}
