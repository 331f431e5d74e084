/*
 * Builds each button glyph as one signed distance shape and paints it twice, as a soft dark shadow
 * and then as a near-white face. drawGlyph derives the scale k from the image size, glyphShape
 * picks the builder, and the builders join strokes and polygons with unite. Coordinates and stroke
 * widths are multiplied by k, so proportions hold at any size.
 */
#include "IconArt.h"

#include <cmath>
#include <numbers>

#include "Palette.h"

namespace assets {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Glyphs are designed on a 96-unit square; k scales them to the image size.
Sdf arrow(float k, bool right) {
  // Mirrors about the centre line x = 48 for the right arrow: the tip at 25 moves to 71. X already
  // applies k, so its result must not be scaled again.
  const float s = right ? -1.0f : 1.0f;
  auto X = [&](float x) { return 48 * k + s * (x - 48) * k; };
  const float w = 13 * k;
  return unite(capsule({X(72), 48 * k}, {X(26), 48 * k}, w),
               polyline({{X(46), 27 * k}, {X(25), 48 * k}, {X(46), 69 * k}}, w));
}

Sdf retry(float k) {
  const float cx = 48 * k, cy = 50 * k, r = 25 * k;
  // y grows downwards, so angles run clockwise on screen. The ring goes from about -40 to 243
  // degrees, leaving its gap at the top.
  const float a0 = -pi * 0.22f, a1 = pi * 1.35f;
  const Sdf ring = arc(cx, cy, r, 12 * k, a0, a1);
  // Arrow head at the a0 end, continuing the ring beyond its end.
  const Vec2 end{cx + r * std::cos(a0), cy + r * std::sin(a0)};
  // Points towards decreasing angle, the tangent that leads out of the ring into the gap; radial
  // is at right angles to it and spreads the head's base.
  const Vec2 along{std::sin(a0), -std::cos(a0)}, radial{std::cos(a0), std::sin(a0)};
  const float length = 16 * k, half = 15 * k;
  const Sdf head = offset(polygon({{end.x + along.x * length, end.y + along.y * length},
                                   {end.x + radial.x * half, end.y + radial.y * half},
                                   {end.x - radial.x * half, end.y - radial.y * half}}),
                          1.5f * k);
  return unite(ring, head);
}

// Undo: an arrow pointing left whose shaft turns back under itself, the
// usual sign for taking the last step back.
Sdf undo(float k) {
  // The turn's radius is half the distance between the two strokes, (72 - 34) / 2 = 19, so its
  // ends meet both exactly.
  const float w = 12 * k, top = 34 * k, bottom = 72 * k, turnX = 56 * k;
  const float r = (bottom - top) / 2;
  const Sdf shaft = capsule({26 * k, top}, {turnX, top}, w);
  const Sdf turn = arc(turnX, top + r, r, w, -pi / 2, pi / 2);
  const Sdf back = capsule({turnX, bottom}, {36 * k, bottom}, w);
  const Sdf head = polyline({{42 * k, top - 18 * k}, {24 * k, top}, {42 * k, top + 18 * k}}, w);
  return unite(unite(shaft, turn), unite(back, head));
}

Sdf menu(float k) {
  // Stays null until the first square, which is taken as it is because there is nothing yet to
  // unite it with.
  Sdf grid = nullptr;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Squares of 14 at a pitch of 19 leave gaps of 5 and span 22 to 74, centred on 48.
      const float x = (22 + float(i) * 19) * k, y = (22 + float(j) * 19) * k;
      const Sdf cell = roundedBox(x, y, x + 14 * k, y + 14 * k, 4 * k);
      grid = grid ? unite(grid, cell) : cell;
    }
  }
  return grid;
}

Sdf musicNote(float k) {
  const Sdf heads = unite(ellipse(33 * k, 68 * k, 11 * k, 8.5f * k), ellipse(65 * k, 62 * k, 11 * k, 8.5f * k));
  // The stems start at 26 and 20, inside the slanted beam, so their rounded tops do not show.
  const Sdf stems = unite(roundedBox(39 * k, 26 * k, 45 * k, 68 * k, 2 * k), roundedBox(71 * k, 20 * k, 77 * k, 62 * k, 2 * k));
  const Sdf beam = polygon({{39 * k, 24 * k}, {77 * k, 14 * k}, {77 * k, 27 * k}, {39 * k, 37 * k}});
  return unite(unite(heads, stems), beam);
}

Sdf speaker(float k) {
  return offset(polygon({{16 * k, 38 * k}, {30 * k, 38 * k}, {48 * k, 22 * k}, {48 * k, 74 * k}, {30 * k, 58 * k},
                         {16 * k, 58 * k}}),
                2 * k);
}

Sdf waves(float k) {
  // Both arcs centre on x = 50, the speaker's front edge at 48 plus its offset of 2.
  return unite(arc(50 * k, 48 * k, 12 * k, 8 * k, -pi * 0.3f, pi * 0.3f),
               arc(50 * k, 48 * k, 27 * k, 8 * k, -pi * 0.3f, pi * 0.3f));
}

Sdf cross(float k) {
  return unite(capsule({60 * k, 36 * k}, {82 * k, 60 * k}, 9 * k), capsule({82 * k, 36 * k}, {60 * k, 60 * k}, 9 * k));
}

// Crossed out: the shape loses a gap around the slash, then gains the slash.
Sdf slashed(const Sdf& shape, float k) {
  const Sdf slash = capsule({18 * k, 16 * k}, {78 * k, 82 * k}, 9 * k);
  // The gap must be cut before the slash is added, or the cut would remove the slash too.
  return unite(subtract(shape, offset(slash, 6 * k)), slash);
}

Sdf glyphShape(Glyph glyph, float k) {
  switch (glyph) {
    case Glyph::Back: return arrow(k, false);
    case Glyph::Next: return arrow(k, true);
    case Glyph::Retry: return retry(k);
    case Glyph::Undo: return undo(k);
    case Glyph::Menu: return menu(k);
    case Glyph::MusicOn: return musicNote(k);
    case Glyph::MusicOff: return slashed(musicNote(k), k);
    case Glyph::SfxOn: return unite(speaker(k), waves(k));
    case Glyph::SfxOff: return unite(speaker(k), cross(k));
  }
  // Reached only by a value that matches no case above.
  return arrow(k, false);
}

}  // namespace

Canvas drawGlyph(Glyph glyph, int size) {
  Canvas c(size, size);
  const float k = float(size) / 96.0f;
  const Sdf shape = glyphShape(glyph, k);
  // Painted first so that the face covers all but the shadow's lower fringe.
  c.fillSoft(translate(shape, 0, 3 * k), solid(withAlpha(palette::ink, 0.4f)), 2.5f * k);
  c.fill(shape, vertical(14 * k, palette::white, 82 * k, hex(0xF4ECE2)));
  return c;
}

}  // namespace assets
