#pragma once
// Widget backgrounds: tintable buttons, the dialog panel, the screen
// background and a plain white tile.
#include "Canvas.h"

namespace assets {

// Nine-slice sizes: the border holds the rounded corners, the pressable lip
// and the shadow; the centre is a plain vertical gradient.
inline constexpr int buttonSize = 128;
inline constexpr int buttonBorder = 48;
inline constexpr int panelSize = 160;
inline constexpr int panelBorder = 64;

// Near-white with grey shading, so a colour tint gives a lit, coloured button.
Canvas drawButton();
Canvas drawRoundButton(int size);
Canvas drawPanel();
Canvas drawBackground(int width, int height);
Canvas drawWhite(int size);
// The keyboard focus around a button: a gold ring with a dark rim, clear
// inside, 9-slice border 48 px (round buttons take it at its own size).
Canvas drawFocusRing(int size);

}  // namespace assets
