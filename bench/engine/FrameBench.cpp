// One engine frame with many behaviours and tweens, and one headless drawn
// frame of sprites and labels.
#include "platform/Engine.h"
#include "platform/Presenter.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/components/Camera.h"
#include "platform/components/Label.h"
#include "platform/components/RectTransform.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/render/Display.h"
#include "platform/resources/Resources.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

class Spinner : public Behaviour {
 public:
  void update() override {
    angle_ += 90 * Engine::current().time().deltaTime;
    gameObject().setLocalRotation(angle_);
  }

 private:
  float angle_ = 0;
};
const Registration<Spinner> spinner("BenchSpinner");

void BM_FrameWithBehavioursAndTweens(benchmark::State& state) {
  Engine engine;
  const int objects = int(state.range(0)), tweens = int(state.range(1));
  GameObject& root = engine.createObject("root");
  std::vector<GameObject*> all;
  for (int i = 0; i < objects; ++i) {
    GameObject& o = engine.createObject("o" + std::to_string(i), &root);
    o.addComponent<Spinner>();
    all.push_back(&o);
  }
  // Tweens that never finish during the run keep the count steady.
  for (int i = 0; i < tweens; ++i)
    engine.tweens().moveLocal(*all[size_t(i) % all.size()], {100, 100, 0}, 1e6f).ease(Ease::OutExpo);
  engine.runFrame();
  for (auto _ : state) engine.runFrame();
  state.counters["objects"] = objects;
  state.counters["tweens"] = double(engine.tweens().count());
}
BENCHMARK(BM_FrameWithBehavioursAndTweens)->Args({2000, 500})->Unit(benchmark::kMicrosecond);

// The same 2,000 behaviours with one change to the tree every frame: an
// object switched off and on (its behaviour leaves and rejoins the update
// list out of order), or an object moved to another parent (the tree's
// order changes, so the lists are sorted again).
void BM_FrameWithTreeChanges(benchmark::State& state) {
  Engine engine;
  const bool move = state.range(0) == 1;
  GameObject& left = engine.createObject("left");
  GameObject& right = engine.createObject("right");
  std::vector<GameObject*> all;
  for (int i = 0; i < 2000; ++i) {
    GameObject& o = engine.createObject("o" + std::to_string(i), i % 2 ? &left : &right);
    o.addComponent<Spinner>();
    all.push_back(&o);
  }
  engine.runFrame();
  size_t next = 0;
  for (auto _ : state) {
    GameObject& o = *all[next++ % all.size()];
    if (move) {
      o.setParent(o.parent() == &left ? &right : &left);
    } else {
      o.setActive(false);
      o.setActive(true);
    }
    engine.runFrame();
  }
  state.SetLabel(move ? "reparent" : "switch off and on");
}
BENCHMARK(BM_FrameWithTreeChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HeadlessDrawnFrame(benchmark::State& state) {
  Resources::setRoot(SLIDORA_SOURCE_DIR "/resources");
  auto display = render::Display::createHeadless();
  Services::display = display.get();
  Engine engine;
  Presenter presenter(*display);
  engine.hooks().draw = [&] { presenter.draw(); };
  engine.createObject("camera").addComponent<Camera>();
  const int sprites = int(state.range(0)), labels = int(state.range(1));
  for (int i = 0; i < sprites; ++i) {
    GameObject& o = engine.createObject("s" + std::to_string(i));
    o.setLocalPosition({float(i % 20) * 36 - 342, float(i / 20) * 50 - 600, 0});
    auto& sprite = o.addComponent<SpriteRenderer>();
    sprite.sprite = "slidora/sprite/blocks" + std::to_string(1 + i % 5);
    sprite.pixelsPerUnit = 4;  // small sprites, as a busy screen would show
  }
  for (int i = 0; i < labels; ++i) {
    GameObject& o = engine.createObject("l" + std::to_string(i));
    o.setLocalPosition({float(i % 5) * 140 - 280, float(i / 5) * 60 - 600, 0});
    o.addComponent<RectTransform>().size = {140, 50};
    auto& label = o.addComponent<Label>();
    label.text = "Level " + std::to_string(i + 1);
    label.fontSize = 28;
  }
  engine.runFrame();
  for (auto _ : state) engine.runFrame();
  state.counters["drawn"] = presenter.drawn();
  Services::display = nullptr;
}
BENCHMARK(BM_HeadlessDrawnFrame)->Args({500, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
