#include "AppIconArt.h"

#include <cmath>

#include "MarkArt.h"
#include "Palette.h"

namespace assets {

namespace {

// The logo's drawn square spans about 0.9 of its canvas; at this share of the
// icon its corners stay within the safe circle (radius 0.4 of the side).
constexpr float kMaskableMarkShare = 0.6f;

}  // namespace

Canvas drawAppIcon(int size) { return drawLogo(size); }

Canvas drawMaskableIcon(int size) {
  Canvas c(size, size);
  const float s = float(size);
  c.fill(roundedBox(-1, -1, s + 1, s + 1, 0), vertical(0, palette::skyTop, s, palette::skyBottom));
  c.fillSoft(circle(s / 2, s / 2, s * 0.36f), solid(withAlpha(palette::skyGlow, 0.6f)), s * 0.2f);
  // Drawn at its own size and placed on whole pixels, so the mark is as sharp
  // as the plain icon.
  const int markSize = int(std::lround(s * kMaskableMarkShare));
  const Canvas mark = drawLogo(markSize);
  const float at = std::floor((s - float(markSize)) / 2);
  c.draw(mark, Rect{at, at, float(markSize), float(markSize)});
  return c;
}

}  // namespace assets
