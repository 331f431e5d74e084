/*
 * Paints one frame: clears the display to the main camera's background, gathers the enabled
 * renderers from the engine's object walk, sorts them and draws them in that order.
 */
#include "platform/Presenter.h"

#include "platform/Engine.h"
#include "platform/components/Camera.h"
#include "platform/components/Renderer.h"
#include "platform/render/Display.h"

#include <algorithm>

namespace platform {

void Presenter::draw() {
  Camera* camera = Camera::main();
  display_.beginFrame(camera ? camera->background : Color{0, 0, 0, 1});
  // Reset before the early return, so a frame without a camera, which is only cleared to black,
  // reports 0.
  drawn_ = 0;
  if (!camera) return;
  struct Item {
    Renderer* renderer;
    DrawOrder order;
  };
  std::vector<Item> items;
  uint32_t objectIndex = 0;
  Engine::current().forEachObject([&](GameObject& o) {
    // Advances for objects without a renderer too; skipping them would shift the indices away from
    // the router's.
    const uint32_t index = objectIndex++;  // counted as the pointer router counts
    const auto& components = o.components();
    for (size_t i = 0; i < components.size(); ++i)
      if (auto* r = dynamic_cast<Renderer*>(components[i].get()); r && r->enabled)
        items.push_back({r, DrawOrder::of(*r, o, index, uint32_t(i))});
    return true;
  });
  std::sort(items.begin(), items.end(),
            [](const Item& a, const Item& b) { return DrawOrder::before(a.order, b.order); });
  for (const Item& item : items) item.renderer->draw(display_, *camera);
  drawn_ = int(items.size());
}

}  // namespace platform
