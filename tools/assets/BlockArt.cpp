#include "BlockArt.h"

#include <cmath>

#include "Noise.h"
#include "Palette.h"

namespace assets {

namespace {

enum class Finish { Gloss, Wood, Satin };

struct BlockStyle {
  palette::Ramp ramp;
  Finish finish;
  uint32_t seed;
};

BlockStyle styleOf(int type) {
  switch (type) {
    case 1: return {palette::red, Finish::Gloss, 11};
    case 2: return {palette::honey, Finish::Wood, 23};
    case 3: return {palette::teal, Finish::Satin, 37};
    case 4: return {palette::caramel, Finish::Wood, 41};
    default: return {palette::ocean, Finish::Satin, 53};
  }
}

// Grain runs along the block's long side: dark late-wood lines warped by noise.
float woodGrain(float x, float y, bool alongX, float k, uint32_t seed) {
  const float across = alongX ? y : x, along = alongX ? x : y;
  const float warp = fractalNoise(along * 0.012f / k, across * 0.05f / k, seed, 3);
  const float rings = across / k * 0.16f + warp * 6.0f;
  const float line = std::pow(0.5f + 0.5f * std::sin(rings * 2.0f * 3.14159265f), 6.0f);
  const float fibre = fractalNoise(along * 0.08f / k, across * 0.9f / k, seed + 7, 2);
  return line * 0.65f + fibre * 0.35f;
}

// Two chevrons pointing right, drawn as round strokes.
Sdf chevrons(float cx, float cy, float size, float stroke) {
  auto one = [&](float ox) {
    return polyline({{ox - size * 0.3f, cy - size * 0.5f}, {ox + size * 0.2f, cy}, {ox - size * 0.3f, cy + size * 0.5f}},
                    stroke);
  };
  return unite(one(cx - size * 0.32f), one(cx + size * 0.32f));
}

// Short grooves across the slide axis at the block's centre: a grip. Lit from
// above, each groove is dark with a light edge on its lower or right side.
void paintGrip(Canvas& c, float cx, float cy, bool alongX, float k, const palette::Ramp& ramp) {
  const float len = 28 * k, gap = 11 * k, w = 4.5f * k;
  for (int i = -1; i <= 1; ++i) {
    const float o = float(i) * gap;
    const Vec2 a = alongX ? Vec2{cx + o, cy - len / 2} : Vec2{cx - len / 2, cy + o};
    const Vec2 b = alongX ? Vec2{cx + o, cy + len / 2} : Vec2{cx + len / 2, cy + o};
    const float dx = alongX ? 1.5f * k : 0, dy = alongX ? 0 : 1.5f * k;
    c.fill(capsule({a.x + dx, a.y + dy}, {b.x + dx, b.y + dy}, w), solid(withAlpha(ramp.light, 0.6f)));
    c.fill(capsule(a, b, w), solid(withAlpha(ramp.edge, 0.32f)));
  }
}

}  // namespace

BlockShape blockShape(int type) {
  switch (type) {
    case 1:
    case 2: return {2, 1};
    case 3: return {1, 2};
    case 4: return {3, 1};
    default: return {1, 3};
  }
}

void paintBlock(Canvas& c, int type, float ox, float oy, float cell) {
  const BlockShape shape = blockShape(type);
  const BlockStyle style = styleOf(type);
  const palette::Ramp& ramp = style.ramp;
  const float k = cell / 128.0f;
  const bool alongX = shape.cellsX > 1;

  const float inset = 5 * k, radius = 22 * k, lip = 10 * k;
  const float x0 = ox + inset, y0 = oy + inset;
  const float x1 = ox + float(shape.cellsX) * cell - inset, y1 = oy + float(shape.cellsY) * cell - inset;

  // Outline, then the darker side that shows below the face.
  const Sdf body = roundedBox(x0, y0, x1, y1, radius);
  c.fill(body, solid(ramp.edge));
  const Sdf side = offset(body, -2.0f * k);
  c.fill(side, vertical(y1 - lip - 6 * k, ramp.dark, y1, shade(ramp.dark, 0.78f)));

  // The face, lit from above.
  const float fx0 = x0 + 3 * k, fy0 = y0 + 3 * k, fx1 = x1 - 3 * k, fy1 = y1 - lip;
  const Sdf face = roundedBox(fx0, fy0, fx1, fy1, radius - 3 * k);
  const Paint faceGradient = verticalStops({{fy0, ramp.light}, {fy0 + (fy1 - fy0) * 0.45f, ramp.base},
                                            {fy1, mix(ramp.base, ramp.dark, 0.55f)}});
  if (style.finish == Finish::Wood) {
    c.fill(face, [&](float x, float y) {
      const float g = woodGrain(x - ox, y - oy, alongX, k, style.seed);
      return shade(faceGradient(x, y), 1.06f - 0.16f * g);
    });
  } else {
    c.fill(face, faceGradient);
  }

  // Rim light along the top of the face and a soft shade along its bottom.
  c.fill(subtract(face, translate(face, 0, 4 * k)),
         vertical(fy0, withAlpha(palette::white, 0.75f), fy0 + radius, withAlpha(palette::white, 0.15f)));
  c.fill(subtract(face, translate(face, 0, -4 * k)), solid(withAlpha(ramp.dark, 0.45f)));

  // Gloss on the upper part of the face; strongest on the red block.
  const float glossAlpha = style.finish == Finish::Gloss ? 0.42f : style.finish == Finish::Satin ? 0.22f : 0.16f;
  const float glossBottom = fy0 + (fy1 - fy0) * (alongX ? 0.46f : 0.3f);
  const Sdf gloss = intersect(offset(face, -5 * k), roundedBox(fx0, fy0, fx1, glossBottom, radius * 0.8f));
  c.fill(gloss, vertical(fy0, withAlpha(palette::white, glossAlpha), glossBottom,
                         withAlpha(palette::white, glossAlpha * 0.15f)));

  const float cx = (fx0 + fx1) / 2, cy = (fy0 + fy1) / 2;
  if (type == 1) {
    // Embossed chevrons show which way the red block leaves.
    const float size = 44 * k, stroke = 11 * k;
    c.fill(chevrons(cx, cy + 3 * k, size, stroke), solid(withAlpha(ramp.edge, 0.45f)));
    c.fill(chevrons(cx, cy, size, stroke), vertical(cy - size / 2, palette::white, cy + size / 2, hex(0xFFE3DA)));
  } else {
    paintGrip(c, cx, cy, alongX, k, ramp);
  }
}

Canvas drawBlock(int type, float cell) {
  const BlockShape shape = blockShape(type);
  Canvas c(int(float(shape.cellsX) * cell), int(float(shape.cellsY) * cell));
  paintBlock(c, type, 0, 0, cell);
  return c;
}

Canvas drawExitArea(float cell) {
  Canvas c{int(cell), int(cell)};
  const float k = cell / 128.0f;
  const float cy = cell / 2;
  // An opening through the board's rim: the frame, drawn with its border
  // scaled like the cells, reaches rimWidth into this cell.
  const float rimWidth = 36 * k;
  c.fillSoft(roundedBox(rimWidth - 10 * k, 2 * k, rimWidth + 2 * k, cell - 2 * k, 4 * k),
             solid(withAlpha(palette::groove, 0.35f)), 3 * k);
  c.fill(roundedBox(-8 * k, 2 * k, rimWidth, cell - 2 * k, 3 * k), solid(palette::groove));
  c.fill(roundedBox(-8 * k, 5 * k, rimWidth - 2 * k, cell - 5 * k, 2 * k),
         verticalStops({{5 * k, palette::wellShade}, {12 * k, palette::sand}, {cell - 5 * k, palette::sand}}));
  // A warm glow just outside, then two chevrons pointing out of the board.
  c.fillSoft(ellipse(rimWidth, cy, 26 * k, 40 * k), solid(withAlpha(palette::gold.light, 0.6f)), 20 * k);
  auto chevron = [&](float x, float size) {
    return polyline({{x - size * 0.25f, cy - size * 0.5f}, {x + size * 0.25f, cy}, {x - size * 0.25f, cy + size * 0.5f}},
                    14 * k);
  };
  const float size = 48 * k;
  const float xs[2] = {62 * k, 96 * k};
  const float alphas[2] = {0.7f, 1.0f};
  for (int i = 0; i < 2; ++i) {
    const Sdf shape = chevron(xs[i], size);
    c.fillSoft(translate(shape, 0, 3 * k), solid(withAlpha(palette::ink, 0.35f * alphas[i])), 2.5f * k);
    c.fill(offset(shape, 3.5f * k), solid(withAlpha(palette::cream, alphas[i])));
    c.fill(shape, vertical(cy - size / 2, withAlpha(palette::red.light, alphas[i]), cy + size / 2,
                           withAlpha(palette::red.dark, alphas[i])));
  }
  return c;
}

Canvas drawBlockFocus(int cellsX, int cellsY, float cell) {
  const float w = float(cellsX) * cell, h = float(cellsY) * cell, k = cell / 128.0f;
  Canvas c{int(w), int(h)};
  const float r = 26 * k, outer = 1 * k, ring = 17 * k, rim = 3.5f * k;
  const Sdf outside = roundedBox(outer, outer, w - outer, h - outer, r);
  const Sdf inside = roundedBox(outer + ring, outer + ring, w - outer - ring, h - outer - ring, r - ring * 0.6f);
  c.fill(subtract(outside, inside), solid(palette::gold.edge));
  c.fill(subtract(offset(outside, -rim), offset(inside, rim)), solid(palette::gold.light));
  return c;
}

}  // namespace assets
