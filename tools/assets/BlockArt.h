#pragma once
// The sliding blocks and the exit mark. A block fills exactly its cells: the
// sprite is cells x cell pixels, with a small transparent inset on every side
// so neighbouring blocks read as separate pieces without any margin beyond
// their footprint.
#include "Canvas.h"

namespace assets {

// Block type codes 1 to 5: the red 2x1 block, another 2x1, 1x2, 3x1 and 1x3.
struct BlockShape {
  int cellsX;
  int cellsY;
};
BlockShape blockShape(int type);

// Paints block `type` with its top-left corner at (x, y) and one cell of
// `cell` pixels.
void paintBlock(Canvas& canvas, int type, float x, float y, float cell);
Canvas drawBlock(int type, float cell);

// The keyboard's pick around a block of cellsX x cellsY cells: a bright gold
// ring with a dark rim just inside the footprint, transparent within, drawn
// over the block so that the picked block reads at a glance on any colour.
Canvas drawBlockFocus(int cellsX, int cellsY, float cell);

// The exit mark: chevrons pointing right, one cell square.
Canvas drawExitArea(float cell);

}  // namespace assets
