/*
 * Assembles one mock screen from finished images in painter's order, so a background or button has
 * to be drawn before whatever sits on it. Positions are fixed pixels with y pointing down, except
 * for the blocks, which are listed in cells from the bottom and converted as they are drawn.
 * Button images get their tint here, while glyphs and marks are drawn without one.
 */
#include "Preview.h"

#include "BlockArt.h"
#include "BoardArt.h"
#include "Palette.h"
#include "WidgetArt.h"

namespace assets {

namespace {

struct PlacedBlock {
  int type, x, y;  // board cell of the lowest-left cell, y counted from the bottom
};

}  // namespace

Canvas composePreview(const std::map<std::string, Canvas>& images) {
  // at() throws std::out_of_range for a name that is not in the map, so the caller has to pass
  // every image used below. The explicit reference return type avoids copying a canvas per lookup.
  auto img = [&](const std::string& name) -> const Canvas& { return images.at(name); };
  Canvas c(720, 1280);
  c.draw(img("ui/background.png"), {0, 0, 720, 1280});

  // Top bar: back, level title pill, hint button with its coin badge.
  const Color orange = hex(0xFF9F43), teal = hex(0x3FB8A8), green = hex(0x6CC04A), berry = hex(0xE8575A);
  c.draw(img("ui/button_round.png"), {24, 40, 104, 104}, orange);
  c.draw(img("ui/back.png"), {40, 52, 72, 72});
  c.drawNineSlice(img("ui/button.png"), float(buttonBorder), {200, 44, 320, 96}, 0.75f, teal);
  c.draw(img("ui/button_round.png"), {592, 40, 104, 104}, hex(0xFFD25A));
  c.draw(img("ui/hint.png"), {606, 50, 76, 76});
  c.draw(img("ui/coin.png"), {660, 100, 44, 44});

  // The board: 6 x 6 cells of 96 px, frame around, cells tiled, blocks, exit.
  const int W = 6, H = 6;
  // With 88 px cells the board covers x 96..624 and y 330..858. The exit cell to its right ends at
  // 712, still within the 720 px width.
  const float cell = 88, left = 96, top = 330;
  // 88 / 128 = 0.6875. The frame's border shrinks by the same factor, so its inner edge stays on
  // the outer edge of the cells.
  const float scale = cell / 128.0f, border = float(boardBorder) * scale;
  c.drawNineSlice(img("slidora/sprite/board.png"), float(boardBorder),
                  {left - border, top - border, W * cell + 2 * border, H * cell + 2 * border}, scale);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) c.draw(img("slidora/sprite/cell.png"), {left + x * cell, top + y * cell, cell, cell});
  const PlacedBlock blocks[] = {{1, 0, 3}, {3, 2, 2}, {5, 5, 1}, {4, 0, 0}, {2, 3, 5},
                                {3, 0, 4}, {2, 3, 1}, {5, 3, 2}, {3, 4, 3}, {2, 1, 5}};
  for (const PlacedBlock& b : blocks) {
    const BlockShape shape = blockShape(b.type);
    const Canvas& sprite = img("slidora/sprite/blocks" + std::to_string(b.type) + ".png");
    // Block rows count upwards but the canvas counts down, so the block's height is subtracted
    // too: one cell high at y = 3 gives row 6 - 3 - 1 = 2, the same row as the exit.
    c.draw(sprite, {left + b.x * cell, top + float(H - b.y - shape.cellsY) * cell, shape.cellsX * cell,
                    shape.cellsY * cell});
  }
  c.draw(img("slidora/sprite/exitarea.png"), {left + W * cell, top + float(H - 3 - 1) * cell, cell, cell});

  // Win panel strip: stars, then retry, menu and next.
  c.drawNineSlice(img("ui/panel.png"), float(panelBorder), {60, 1000, 600, 260}, 0.75f);
  c.draw(img("ui/star_full.png"), {190, 1020, 100, 100});
  c.draw(img("ui/star_full.png"), {310, 1004, 100, 100});
  c.draw(img("ui/star_empty.png"), {430, 1020, 100, 100});
  c.draw(img("ui/button_round.png"), {110, 1140, 100, 100}, berry);
  c.draw(img("ui/retry.png"), {124, 1150, 72, 72});
  c.draw(img("ui/button_round.png"), {230, 1140, 100, 100}, teal);
  c.draw(img("ui/menu.png"), {244, 1150, 72, 72});
  c.drawNineSlice(img("ui/button.png"), float(buttonBorder), {360, 1142, 250, 96}, 0.75f, green);
  c.draw(img("ui/next.png"), {449, 1150, 72, 72});

  // Level buttons with their marks and the menu toggles, along the gap.
  const float rowY = 905;
  const struct { const char* mark; Color tint; } levels[] = {
      {"ui/check.png", orange}, {"ui/check.png", orange}, {"ui/lock.png", hex(0xC9B79F)}, {"ui/lock.png", hex(0xC9B79F)}};
  for (int i = 0; i < 4; ++i) {
    // Buttons start at 40, 124, 208 and 292, and the last mark ends at 374. The toggles begin at
    // 384, so wider spacing here would run into them.
    const float x = 40 + float(i) * 84;
    c.drawNineSlice(img("ui/button.png"), float(buttonBorder), {x, rowY, 76, 76}, 0.5f, levels[i].tint);
    c.draw(img(levels[i].mark), {x + 38, rowY + 38, 44, 44});
  }
  const char* toggles[] = {"ui/music_on.png", "ui/music_off.png", "ui/sfx_on.png", "ui/sfx_off.png"};
  for (int i = 0; i < 4; ++i) {
    const float x = 384 + float(i) * 76;
    c.draw(img("ui/button_round.png"), {x, rowY, 72, 72}, orange);
    // 10 px at each side centres the 52 px glyph in the 72 px button; only 6 px above lifts it
    // towards the face, which sits higher than the lip.
    c.draw(img(toggles[i]), {x + 10, rowY + 6, 52, 52});
  }
  c.draw(img("ui/logo.png"), {30, 150, 130, 130});
  return c;
}

}  // namespace assets
