#pragma once
// White glyphs with a soft warm shadow, made to sit on tinted buttons.
#include "Canvas.h"

namespace assets {

enum class Glyph { Back, Next, Retry, Undo, Menu, MusicOn, MusicOff, SfxOn, SfxOff };

Canvas drawGlyph(Glyph glyph, int size);

}  // namespace assets
