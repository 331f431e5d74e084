/*
 * Draws the full-colour marks by composing distance shapes and filling them onto a fresh square
 * canvas, back to front. Measures are design units multiplied by k, which is the size over 128 for
 * the star, 256 for the logo and 96 for the rest, so proportions hold at any size. The usual path
 * is a soft shadow, a pass of paintLit, then gloss or sunken details. Later fills cover earlier
 * ones, so the order of calls is part of the drawing.
 */
#include "MarkArt.h"

#include <cmath>

#include "BlockArt.h"
#include "Palette.h"

namespace assets {

namespace {

// Call this before painting the shape, which then hides the middle of the shadow and leaves the
// part that shows through the 3-unit drop and the soft edge.
void dropShadow(Canvas& c, const Sdf& shape, float k, float alpha = 0.35f) {
  c.fillSoft(translate(shape, 0, 3 * k), solid(withAlpha(palette::ink, alpha)), 3 * k);
}

// Outline, ramp-lit body, rim light on top: the common look of the marks.
void paintLit(Canvas& c, const Sdf& shape, const palette::Ramp& ramp, float top, float bottom, float k) {
  // The whole shape goes down in the edge colour first; the body, shrunk by 3 units, leaves that
  // much of it visible as the outline.
  c.fill(shape, solid(ramp.edge));
  const Sdf body = offset(shape, -3 * k);
  c.fill(body, verticalStops({{top, ramp.light}, {top + (bottom - top) * 0.5f, ramp.base}, {bottom, ramp.dark}}));
  // Removing a copy moved 3 units down leaves a thin band along the upward-facing edges, as if lit
  // from above.
  c.fill(subtract(body, translate(body, 0, 3 * k)), solid(withAlpha(palette::white, 0.6f)));
}

// A bulb silhouette on the 96-unit design square, centred at (cx, cy).
Sdf bulbShape(float cx, float cy, float k) {
  const Sdf glass = circle(cx, cy - 8 * k, 24 * k);
  const Sdf neck = polygon({{cx - 17 * k, cy + 4 * k}, {cx + 17 * k, cy + 4 * k}, {cx + 11 * k, cy + 22 * k},
                            {cx - 11 * k, cy + 22 * k}});
  // The glass spans cy - 32 to cy + 16 units and the neck, once grown by 1, ends at cy + 23.
  // Callers place their gradients and screws by these numbers.
  return unite(glass, offset(neck, 1 * k));
}

}  // namespace

Canvas drawStar(bool full, int size) {
  Canvas c(size, size);
  const float s = float(size), k = s / 128.0f;
  const float cx = s / 2, cy = s * 0.53f;
  const Sdf shape = offset(star(cx, cy, 54 * k, 25 * k), 5 * k);
  // top is the grown upper tip, 54 + 5 = 59 units above the centre. The lower tips reach about 54
  // * 0.81 + 5 = 49 units below it, so 50 ends the ramp just past them.
  const float top = cy - 59 * k, bottom = cy + 50 * k;
  if (full) {
    dropShadow(c, shape, k);
    paintLit(c, shape, palette::gold, top, bottom, k);
    // Gloss over the upper half and a small sparkle.
    const Sdf gloss = intersect(offset(shape, -9 * k), roundedBox(0, 0, s, cy - 2 * k, 0));
    c.fill(gloss, vertical(top, withAlpha(palette::white, 0.55f), cy, withAlpha(palette::white, 0.1f)));
    c.fill(ellipse(cx - 14 * k, cy - 16 * k, 6 * k, 4 * k), solid(withAlpha(palette::white, 0.85f)));
  } else {
    // An empty socket: sunken, so dark at the top edge and light at the bottom.
    const Color socket = hex(0xCDB08A), socketEdge = hex(0xA07C55);
    c.fill(translate(shape, 0, 2 * k), solid(withAlpha(palette::white, 0.6f)));
    c.fill(shape, solid(socketEdge));
    const Sdf body = offset(shape, -3 * k);
    c.fill(body, vertical(top, shade(socket, 0.86f), bottom, socket));
    c.fill(subtract(body, translate(body, 0, -4 * k)), solid(withAlpha(hex(0x8A6844), 0.45f)));
  }
  return c;
}

Canvas drawLock(int size) {
  Canvas c(size, size);
  const float k = float(size) / 96.0f;
  // With y pointing down, pi to 2 pi is the upper half of the ring. Its 10-unit stroke ends around
  // x = 31 and x = 65, which meets the legs at 26..36 and 60..70.
  const Sdf shackle = arc(48 * k, 40 * k, 17 * k, 10 * k, 3.14159265f, 2 * 3.14159265f);
  const Sdf legs = unite(roundedBox(26 * k, 38 * k, 36 * k, 50 * k, 2 * k), roundedBox(60 * k, 38 * k, 70 * k, 50 * k, 2 * k));
  const Sdf bow = unite(shackle, legs);
  const Sdf body = roundedBox(18 * k, 44 * k, 78 * k, 86 * k, 12 * k);
  // One shadow for the joined outline, so neither part casts one on the other. The bow has to be
  // painted before the body, which covers the leg ends from y = 44 to 50.
  dropShadow(c, unite(bow, body), k);
  paintLit(c, bow, palette::steel, 14 * k, 50 * k, k);
  paintLit(c, body, palette::gold, 44 * k, 86 * k, k);
  // Keyhole, sunken.
  const Sdf keyhole = unite(circle(48 * k, 60 * k, 6.5f * k),
                            polygon({{45 * k, 62 * k}, {51 * k, 62 * k}, {53 * k, 75 * k}, {43 * k, 75 * k}}));
  // The pale copy lies 1.5 units lower and goes first, so the dark keyhole leaves a light lower
  // lip and looks cut in.
  c.fill(translate(keyhole, 0, 1.5f * k), solid(withAlpha(palette::white, 0.5f)));
  c.fill(keyhole, solid(palette::gold.edge));
  return c;
}

Canvas drawCheck(int size) {
  Canvas c(size, size);
  const float k = float(size) / 96.0f;
  const Sdf badge = circle(48 * k, 47 * k, 40 * k);
  dropShadow(c, badge, k);
  paintLit(c, badge, palette::leaf, 7 * k, 87 * k, k);
  const Sdf tick = polyline({{29 * k, 49 * k}, {42 * k, 62 * k}, {67 * k, 35 * k}}, 12 * k);
  c.fillSoft(translate(tick, 0, 2.5f * k), solid(withAlpha(palette::leaf.edge, 0.6f)), 2 * k);
  c.fill(tick, solid(palette::white));
  return c;
}

Canvas drawHint(int size) {
  Canvas c(size, size);
  const float k = float(size) / 96.0f;
  const float cx = 48 * k, cy = 46 * k;
  // Rays behind the bulb.
  for (int i = 0; i < 5; ++i) {
    // Steps of 45 degrees from left over the top to right. For i = 0 the direction is (-1, 0), so
    // the ray runs from 33 to 42 units left of the glass centre, itself 8 units above cy.
    const float a = 3.14159265f * (1.0f + 0.25f * float(i));
    const Vec2 dir{std::cos(a), std::sin(a)};
    const Vec2 from{cx + dir.x * 33 * k, cy - 8 * k + dir.y * 33 * k};
    const Vec2 to{cx + dir.x * 42 * k, cy - 8 * k + dir.y * 42 * k};
    c.fill(capsule(from, to, 6 * k), solid(palette::gold.base));
  }
  const Sdf glass = bulbShape(cx, cy, k);
  const Sdf screw = roundedBox(cx - 12 * k, cy + 20 * k, cx + 12 * k, cy + 36 * k, 4 * k);
  dropShadow(c, unite(glass, screw), k);
  // The screw comes before the glass, whose neck overlaps its top 3 units and hides the join.
  paintLit(c, screw, palette::steel, cy + 20 * k, cy + 36 * k, k);
  for (int i = 0; i < 2; ++i) {
    const float y = cy + (26 + 5 * float(i)) * k;
    c.fill(capsule({cx - 10 * k, y}, {cx + 10 * k, y}, 2 * k), solid(withAlpha(palette::steel.edge, 0.7f)));
  }
  paintLit(c, glass, palette::gold, cy - 32 * k, cy + 22 * k, k);
  // Filament and gloss.
  c.fill(polyline({{cx - 7 * k, cy + 8 * k}, {cx - 7 * k, cy - 6 * k}, {cx, cy - 12 * k}, {cx + 7 * k, cy - 6 * k},
                   {cx + 7 * k, cy + 8 * k}},
                  3.5f * k),
         solid(withAlpha(palette::gold.edge, 0.75f)));
  c.fill(ellipse(cx - 11 * k, cy - 19 * k, 7 * k, 9 * k), solid(withAlpha(palette::white, 0.7f)));
  return c;
}

Canvas drawCoin(int size) {
  Canvas c(size, size);
  const float k = float(size) / 96.0f;
  const float cx = 48 * k, cy = 47 * k;
  const Sdf coin = circle(cx, cy, 40 * k);
  dropShadow(c, coin, k);
  paintLit(c, coin, palette::gold, cy - 40 * k, cy + 40 * k, k);
  // Inner face, slightly sunken, with an embossed bulb.
  const Sdf face = circle(cx, cy, 29 * k);
  c.fill(offset(face, 2 * k), solid(withAlpha(palette::gold.dark, 0.8f)));
  // The tone runs from base down to light, the reverse of the rim's light to dark, so the face
  // seems to dip inwards.
  c.fill(face, vertical(cy - 29 * k, palette::gold.base, cy + 29 * k, palette::gold.light));
  // At 0.7 scale the neck ends 2 + 0.7 * 23 = 18.1 units below cy, so the small box starting at cy
  // + 18 joins it as the screw.
  const Sdf bulb = unite(bulbShape(cx, cy + 2 * k, k * 0.7f),
                         roundedBox(cx - 8 * k, cy + 18 * k, cx + 8 * k, cy + 24 * k, 2 * k));
  c.fill(translate(bulb, 0, 2 * k), solid(withAlpha(palette::white, 0.6f)));
  c.fill(bulb, solid(palette::gold.dark));
  c.fill(ellipse(cx - 20 * k, cy - 24 * k, 8 * k, 5 * k), solid(withAlpha(palette::white, 0.7f)));
  return c;
}

Canvas drawLogo(int size) {
  Canvas c(size, size);
  const float s = float(size), k = s / 256.0f;
  const float cell = 56 * k;
  const float bx = 32 * k, by = 46 * k;  // top-left of the 3 x 3 play area
  const Sdf frame = roundedBox(bx - 16 * k, by - 16 * k, bx + 3 * cell + 16 * k, by + 3 * cell + 16 * k, 26 * k);
  dropShadow(c, frame, k * 2);
  c.fill(frame, solid(palette::groove));
  c.fill(offset(frame, -3 * k), vertical(by - 14 * k, palette::walnutLight, by + 3 * cell + 14 * k, palette::walnutDark));
  c.fill(roundedBox(bx - 3 * k, by - 3 * k, bx + 3 * cell + 3 * k, by + 3 * cell + 3 * k, 8 * k), solid(palette::groove));
  c.fill(roundedBox(bx, by, bx + 3 * cell, by + 3 * cell, 6 * k), solid(palette::sand));
  // Gap in the frame's right side where the red block leaves.
  const float row = by + cell;
  // The patch starts 2 units inside the tray and ends 20 units past it, beyond the frame's 16, so
  // no rim or groove line is left across the opening. It has to follow the frame and tray fills.
  c.fill(roundedBox(bx + 3 * cell - 2 * k, row, bx + 3 * cell + 20 * k, row + cell, 0), solid(palette::sand));
  paintBlock(c, 4, bx, by, cell);                    // caramel along the top row
  paintBlock(c, 3, bx, by + cell, cell);             // teal, upright, lower left
  paintBlock(c, 2, bx + cell, by + 2 * cell, cell);  // honey along the bottom row
  // Speed lines behind the red block, then the block halfway out.
  const float rx = bx + 1.9f * cell;
  for (int i = 0; i < 3; ++i) {
    const float y = row + (16 + 12 * float(i)) * k;
    const float len = (i == 1 ? 40.0f : 26.0f) * k;
    // Opacity climbs from 0 at the tail to 0.8 at rx; halfway along, the ratio is 0.5 and the
    // alpha 0.4. The last 4 units reach under the red block, which is painted afterwards.
    c.fill(capsule({rx - len, y}, {rx + 4 * k, y}, 5 * k),
           [&](float x, float) { return withAlpha(palette::red.base, clamp01((x - rx + len) / len) * 0.8f); });
  }
  paintBlock(c, 1, rx, row, cell);
  return c;
}

}  // namespace assets
