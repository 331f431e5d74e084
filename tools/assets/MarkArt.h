#pragma once
// Full-colour marks: rating stars, the lock and solved marks, the hint bulb,
// the hint-pack coin and the decorative logo mark.
#include "Canvas.h"

namespace assets {

Canvas drawStar(bool full, int size);
Canvas drawLock(int size);
Canvas drawCheck(int size);
Canvas drawHint(int size);
Canvas drawCoin(int size);
// A small board with blocks and the red block sliding out; the game's name is
// set in text beside it.
Canvas drawLogo(int size);

}  // namespace assets
