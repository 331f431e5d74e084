#include "board/CellGrid.h"

#include "board/Slidora.h"
#include "board/SlidoraData.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/components/Camera.h"
#include "platform/components/SpriteAssets.h"
#include "platform/render/Display.h"
#include "state/GameData.h"

using namespace platform;

namespace {
// The board beside the cells (the object "slidora" under the same parent).
const slidora* boardBeside(const GameObject& cells) {
  const GameObject* holder = cells.parent();
  const GameObject* board = holder ? holder->findChild("slidora") : nullptr;
  return board ? board->getComponent<slidora>() : nullptr;
}
}  // namespace

void CellGrid::draw(render::Display& display, const Camera& camera) {
  // The occupancy grid and the board geometry are shared by every board of
  // the process (the game screen's, the editor's test board): the cells are
  // drawn only under the board that has laid out a level, never at the
  // place another board left.
  const slidora* board = boardBeside(gameObject());
  if (board && !board->gridContainer) return;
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
