/*
 * Paints the stretchable and plain backgrounds that other art is laid on. Both buttons go through
 * paintPad, which stacks shadow, edge, lip and face from an outline and a smaller face shape; the
 * gap between the two shapes is what shows as the lip. The nine-slice images keep their tone
 * changes in step with the border constants, so shapes and borders have to be changed together.
 */
#include "WidgetArt.h"

#include "Palette.h"

namespace assets {

namespace {

const Color faceTop = hex(0xFFFFFF);
const Color faceBottom = hex(0xE4E4E4);
const Color lipColor = hex(0xA9A9A9);
const Color edgeColor = hex(0x8A8A8A);

// A pressable pad: shadow, outline, lip below the face, the face with a rim light.
void paintPad(Canvas& c, const Sdf& outline, const Sdf& faceShape, float top, float bottom) {
  // The drop, lip inset and rim widths here are plain pixels, so they do not scale with the size
  // given to drawRoundButton.
  c.fillSoft(translate(outline, 0, 4), solid(withAlpha(palette::ink, 0.35f)), 4);
  c.fill(outline, solid(edgeColor));
  c.fill(offset(outline, -2), solid(lipColor));
  c.fill(faceShape, vertical(top, faceTop, bottom, faceBottom));
  // The face minus a copy moved down leaves a bright band at its top; the next fill moves the copy
  // up and leaves a grey band at its bottom.
  c.fill(subtract(faceShape, translate(faceShape, 0, 3)), solid(withAlpha(palette::white, 0.9f)));
  c.fill(subtract(faceShape, translate(faceShape, 0, -3)), solid(withAlpha(hex(0xC8C8C8), 0.8f)));
}

}  // namespace

Canvas drawButton() {
  Canvas c(buttonSize, buttonSize);
  const float s = float(buttonSize);
  const Sdf outline = roundedBox(6, 4, s - 6, s - 10, 36);
  // The face ends 8 px above the outline at the bottom but only 3 px inside it elsewhere, so the
  // lip shows mainly below.
  const Sdf face = roundedBox(9, 7, s - 9, s - 18, 28);
  paintPad(c, outline, face, float(buttonBorder), s - float(buttonBorder));
  return c;
}

Canvas drawRoundButton(int size) {
  Canvas c(size, size);
  const float s = float(size), k = s / 128.0f;
  const float r = 56 * k, cx = s / 2, cy = 60 * k;
  const Sdf outline = circle(cx, cy, r);
  // The raised circle alone would come within 1 unit of the outline at the top. Intersecting it
  // with a centred one of r - 2 units keeps at least 2 units of edge there, against 7 at the
  // bottom.
  const Sdf face = intersect(circle(cx, cy - 3 * k, r - 4 * k), circle(cx, cy, r - 2 * k));
  paintPad(c, outline, face, cy - r, cy + r);
  return c;
}

Canvas drawPanel() {
  Canvas c(panelSize, panelSize);
  const float s = float(panelSize);
  c.fillSoft(roundedBox(8, 14, s - 8, s - 4, 40), solid(withAlpha(palette::ink, 0.4f)), 6);
  const Sdf outer = roundedBox(6, 6, s - 6, s - 10, 42);
  c.fill(outer, solid(palette::panelEdge));
  c.fill(offset(outer, -3), vertical(10, palette::panelRim, s - 12, shade(palette::panelRim, 0.88f)));
  const Sdf inner = roundedBox(18, 18, s - 18, s - 22, 30);
  c.fill(offset(inner, 2), solid(withAlpha(palette::panelEdge, 0.55f)));
  // The stops fall at 18, 64, 96 and 138 of 160. The tone is flat from 64 to 96, the slice that
  // gets stretched, so shading stays in the borders.
  c.fill(inner, verticalStops({{18, hex(0xFFFDF7)}, {float(panelBorder), palette::cream},
                               {s - float(panelBorder), palette::cream}, {s - 22, hex(0xFBEBD2)}}));
  c.fill(subtract(offset(outer, -3), translate(offset(outer, -3), 0, 3)), solid(withAlpha(palette::white, 0.7f)));
  return c;
}

Canvas drawBackground(int width, int height) {
  Canvas c(width, height);
  const float w = float(width), h = float(height);
  // The box overshoots the canvas by 1 px so that the border pixels lie fully inside the shape and
  // get no softened edge.
  c.fill(roundedBox(-1, -1, w + 1, h + 1, 0), vertical(0, palette::skyTop, h, palette::skyBottom));
  // A soft light above the board area.
  c.fillSoft(circle(w / 2, h * 0.38f, w * 0.42f), solid(withAlpha(palette::skyGlow, 0.55f)), w * 0.35f);
  return c;
}

Canvas drawWhite(int size) {
  Canvas c(size, size);
  c.fill(roundedBox(-1, -1, float(size) + 1, float(size) + 1, 0), solid(palette::white));
  return c;
}

Canvas drawFocusRing(int size) {
  const float n = float(size), r = n * 0.36f, ring = n * 0.07f, rim = n * 0.018f;
  Canvas c{size, size};
  const Sdf outside = roundedBox(1, 1, n - 1, n - 1, r);
  const Sdf inside = roundedBox(1 + ring, 1 + ring, n - 1 - ring, n - 1 - ring, r - ring * 0.6f);
  c.fill(subtract(outside, inside), solid(palette::gold.edge));
  // Pulling both sides in by rim leaves dark edges around the gold. At 128 px the ring is about 9
  // px wide, of which 4.4 are gold.
  c.fill(subtract(offset(outside, -rim), offset(inside, rim)), solid(palette::gold.light));
  return c;
}

}  // namespace assets
