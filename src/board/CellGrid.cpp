#include "board/CellGrid.h"

#include "board/SlidoraData.h"
#include "platform/Registry.h"
#include "platform/components/Camera.h"
#include "platform/components/SpriteAssets.h"
#include "platform/render/Display.h"
#include "state/GameData.h"

using namespace platform;

void CellGrid::draw(render::Display& display, const Camera& camera) {
  GameData& game = GameData::getInstance();
  game.followBoard();  // the board's panel may be sliding
  const SlidoraData& grid = SlidoraData::getInstance();
  if (game.tileWidth <= 0 || grid.width() <= 0 || grid.height() <= 0) return;
  auto texture = SpriteAssets::texture(sprite);
  if (!texture) return;
  const float size = game.tileWidth / camera.unitsPerPixel();
  for (int32_t x = 0; x < grid.width(); ++x)
    for (int32_t y = 0; y < grid.height(); ++y) {
      const Vec3 lowerLeft = game.startPos + Vec3{float(x) * game.tileWidth, float(y) * game.tileWidth, 0};
      const Vec2 screen = camera.worldToScreen(lowerLeft);  // the cell's lower-left corner
      display.drawTexture(texture, {screen.x, screen.y - size, size, size}, color);
    }
}

void registerCellGrid() {
  platform::registerType<CellGrid>("CellGrid", [](auto& t) {
    t.field("sprite", &CellGrid::sprite);
    t.field("color", &CellGrid::color);
    t.field("sortingOrder", &CellGrid::sortingOrder);
  });
}
