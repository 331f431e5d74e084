#include "BoardArt.h"

#include "Palette.h"

namespace assets {

Canvas drawBoard() {
  Canvas c(boardSize, boardSize);
  const float s = float(boardSize);
  // Soft shadow under the frame, inside the image's own margin.
  c.fillSoft(roundedBox(5, 8, s - 5, s - 2, 34), solid(withAlpha(palette::groove, 0.45f)), 5);
  // Wooden rim: outline, body lit from above, a light bevel at its top edge.
  const Sdf rim = roundedBox(4, 4, s - 4, s - 6, 34);
  c.fill(rim, solid(palette::groove));
  const Sdf rimBody = offset(rim, -2);
  c.fill(rimBody, vertical(6, palette::walnutLight, s - 8, palette::walnutDark));
  c.fill(subtract(rimBody, translate(rimBody, 0, 3)), solid(withAlpha(palette::walnutHighlight, 0.9f)));
  c.fill(subtract(rimBody, translate(rimBody, 0, -3)), solid(withAlpha(palette::groove, 0.5f)));
  // Groove around the tray, then the tray with a shade under the groove's top.
  // Their corners end inside the border, so the centre stays plain tray colour.
  const float b = float(boardBorder);
  c.fill(roundedBox(b - 9, b - 9, s - b + 9, s - b + 9, 9), solid(palette::groove));
  c.fill(roundedBox(b - 6, b - 6, s - b + 6, s - b + 6, 6),
         verticalStops({{b - 6, palette::wellShade}, {b, palette::sand}}));
  return c;
}

Canvas drawCell(float cell) {
  Canvas c{int(cell), int(cell)};
  const float k = cell / 128.0f;
  c.fill(roundedBox(-1, -1, cell + 1, cell + 1, 0), solid(palette::sand));
  const float inset = 5 * k, r = 16 * k;
  const Sdf outer = roundedBox(inset, inset, cell - inset, cell - inset, r);
  // Lit from above, a sunken well is dark at its top rim and light at its bottom rim.
  c.fill(outer, solid(palette::wellLip));
  const Sdf well = roundedBox(inset, inset, cell - inset, cell - inset - 2.5f * k, r);
  c.fill(well, verticalStops({{inset, palette::wellShade}, {inset + 12 * k, palette::well},
                               {cell - inset, mix(palette::well, palette::wellLip, 0.25f)}}));
  return c;
}

}  // namespace assets
