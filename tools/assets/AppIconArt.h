#pragma once
// The program's icon: the logo mark for desktop menus and the window, and a
// full-bleed variant for launchers that cut icons into their own shape.
#include "Canvas.h"

namespace assets {

// The logo mark on a transparent square of `size` pixels.
Canvas drawAppIcon(int size);
// The logo mark on an opaque sky background that fills the square; the mark
// stays inside the central circle of 80 % of the side, which every launcher's
// mask (circle, squircle, rounded square) keeps.
Canvas drawMaskableIcon(int size);

}  // namespace assets
