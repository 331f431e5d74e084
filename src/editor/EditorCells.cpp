/*
 * Draws the editor grid straight from the LevelEditor's current size, cell size and corner on each
 * call, so it keeps no layout of its own. World positions go through the camera to become screen
 * rectangles, first for the cells and then for the exit mark.
 */
#include "editor/EditorCells.h"

#include "editor/LevelEditor.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/components/Camera.h"
#include "platform/components/SpriteAssets.h"
#include "platform/render/Display.h"

using namespace platform;

void EditorCells::draw(render::Display& display, const Camera& camera) {
  // The reference is kept once found; until then each draw searches again and draws nothing.
  if (!editor)
    if (GameObject* canvas = Engine::current().find("Canvas"))
      if (auto* found = canvas->getComponent<LevelEditor>()) editor = found->refAs<LevelEditor>();
  const LevelEditor* e = editor.get();
  if (!e || e->gridSizeX <= 0 || e->gridSizeY <= 0) return;
  const Vec2 cell = e->cellSize();
  const Vec3 corner = e->boardCorner();
  // World lengths become pixels: a cell of 0.5 at 0.01 units per pixel is 50 wide.
  const float w = cell.x / camera.unitsPerPixel(), h = cell.y / camera.unitsPerPixel();
  if (auto texture = SpriteAssets::texture(sprite)) {
    for (int32_t x = 0; x < e->gridSizeX; ++x)
      for (int32_t y = 0; y < e->gridSizeY; ++y) {
        const Vec2 screen = camera.worldToScreen(corner + Vec3{float(x) * cell.x, float(y) * cell.y, 0});
        // The converted point is the cell's lower-left corner, so the rectangle starts h above it.
        display.drawTexture(texture, {screen.x, screen.y - h, w, h}, color);
      }
  }
  const int32_t row = e->exitRow();
  if (row < 0) return;
  if (auto texture = SpriteAssets::texture(exitSprite)) {
    // Column gridSizeX lies just past the last one: with 6 columns, 0 to 5, the mark stands at 6.
    const Vec2 screen = camera.worldToScreen(corner + Vec3{float(e->gridSizeX) * cell.x, float(row) * cell.y, 0});
    display.drawTexture(texture, {screen.x, screen.y - h, w, h}, color);
  }
}

void registerEditorCells() {
  platform::registerType<EditorCells>("EditorCells", [](auto& t) {
    t.field("sprite", &EditorCells::sprite);
    t.field("exitSprite", &EditorCells::exitSprite);
    t.field("color", &EditorCells::color);
    t.field("sortingOrder", &EditorCells::sortingOrder);
  });
}
