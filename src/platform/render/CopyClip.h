#pragma once
// Cuts an image copy down to the part that can be seen before it reaches the
// drawing library. A destination far larger than the screen would otherwise
// make the software renderer scale the whole image into a temporary surface
// of the destination's size: gigabytes for a rectangle of a few million
// pixels, an allocation it cannot make at all for one of 2^31.
#include "platform/Math.h"
#include "platform/render/Geometry.h"

#include <array>

namespace platform::render {

// One copy for the drawing library: `source` in whole texture pixels into
// `dest` (drawable pixels), turned about `centre` (relative to dest).
struct CopyPiece {
  RectF source;
  RectF dest;
  Vec2 centre;
};

struct ClippedCopy {
  int count = 0;  // 0: nothing of the copy can be seen
  std::array<CopyPiece, 9> pieces;
};

// `source` (texture pixels) copied into `dest` (drawable pixels), turned
// clockwise by `angleDegrees` about dest's centre, seen through `visible`.
// A copy that lies within reach of `visible` (no side beyond three times its
// size) comes back as the one piece it was. A larger one is cut to the part
// that covers `visible`, the source cut to match along whole texture pixels,
// so that nothing moves or stretches. Where a single texture pixel reaches
// beyond that (a texture blown up thousands of times) the cut goes through
// the pixel itself, which is one colour: the copy is then a few pieces of
// one texture pixel each.
ClippedCopy clipCopy(const RectF& source, const RectF& dest, float angleDegrees, const RectF& visible);

}  // namespace platform::render
