#pragma once
// The one palette of the game's art. Every sprite takes its colours from here,
// so the board, blocks, widgets and marks stay a coherent warm set.
//
//   ink         #5A3A22  outlines of marks, glyph shadows
//   walnut      #A0673D → #6E3F22, groove #4E2C17   board rim
//   sand        #E3C397  tray; well #D2AE7F, well shade #B48A5C, well lip #F3E0C4
//   red         #FF7A66 / #E8372F / #A8191C / edge #6E0E10   the target block
//   honey       #F7CB85 / #E6A453 / #B9772F / edge #7A4518   2x1 blocks
//   caramel     #D9985A / #B86F34 / #8A4C20 / edge #55300F   3x1 blocks
//   teal        #72D6C6 / #35A99A / #217A70 / edge #12504A   1x2 blocks
//   ocean       #74C1DE / #3A8DB5 / #25648A / edge #163F5A   1x3 blocks
//   gold        #FFE58A / #FFC23A / #E8921C / edge #9A5A0C   stars, coin, lock body
//   leaf        #86DA7F / #4DB04A / #2F8A34 / edge #1F5E24   solved mark
//   steel       #E4E8EE / #AEB5BF / edge #5F6670          lock shackle, bulb screw
//   cream       #FFF7E8, panel rim #F3CF98, panel edge #B7804A
//   peach sky   #FFE9C8 → #F6BC8C, glow #FFF6E4        screen background
//   white       #FFFFFF   tintable widgets and glyphs
#include "Color.h"

namespace assets::palette {

inline constexpr Color ink = hex(0x5A3A22);

inline constexpr Color walnutLight = hex(0xA0673D);
inline constexpr Color walnutDark = hex(0x6E3F22);
inline constexpr Color walnutHighlight = hex(0xD39A68);
inline constexpr Color groove = hex(0x4E2C17);

inline constexpr Color sand = hex(0xE3C397);
inline constexpr Color well = hex(0xD2AE7F);
inline constexpr Color wellShade = hex(0xB48A5C);
inline constexpr Color wellLip = hex(0xF3E0C4);

struct Ramp {
  Color light, base, dark, edge;
};

inline constexpr Ramp red{hex(0xFF7A66), hex(0xE8372F), hex(0xA8191C), hex(0x6E0E10)};
inline constexpr Ramp honey{hex(0xF7CB85), hex(0xE6A453), hex(0xB9772F), hex(0x7A4518)};
inline constexpr Ramp caramel{hex(0xD9985A), hex(0xB86F34), hex(0x8A4C20), hex(0x55300F)};
inline constexpr Ramp teal{hex(0x72D6C6), hex(0x35A99A), hex(0x217A70), hex(0x12504A)};
inline constexpr Ramp ocean{hex(0x74C1DE), hex(0x3A8DB5), hex(0x25648A), hex(0x163F5A)};
inline constexpr Ramp gold{hex(0xFFE58A), hex(0xFFC23A), hex(0xE8921C), hex(0x9A5A0C)};
inline constexpr Ramp leaf{hex(0x86DA7F), hex(0x4DB04A), hex(0x2F8A34), hex(0x1F5E24)};
inline constexpr Ramp steel{hex(0xE4E8EE), hex(0xAEB5BF), hex(0x858D98), hex(0x5F6670)};

inline constexpr Color cream = hex(0xFFF7E8);
inline constexpr Color panelRim = hex(0xF3CF98);
inline constexpr Color panelEdge = hex(0xB7804A);

inline constexpr Color skyTop = hex(0xFFE9C8);
inline constexpr Color skyBottom = hex(0xF6BC8C);
inline constexpr Color skyGlow = hex(0xFFF6E4);

inline constexpr Color white = hex(0xFFFFFF);

}  // namespace assets::palette
