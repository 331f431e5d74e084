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
  drawn_ = 0;
  if (!camera) return;
  struct Item {
    Renderer* renderer;
    float z;
    int index;
  };
  std::vector<Item> items;
  int index = 0;
  Engine::current().forEachObject([&](GameObject& o) {
    for (const auto& c : o.components())
      if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->enabled) items.push_back({r, o.position().z, index++});
    return true;
  });
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.index < b.index;
  });
  for (const Item& item : items) item.renderer->draw(display_, *camera);
  drawn_ = int(items.size());
}

}  // namespace platform
