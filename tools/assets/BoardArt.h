#pragma once
// The board: a wooden frame stretched as nine slices around the play area,
// and one sunken cell tile repeated over the play area.
#include "Canvas.h"

namespace assets {

// Size and nine-slice border of board.png. The border holds the whole rim;
// the centre is plain tray colour, so the frame drawn with its border outside
// the play area leaves the play area exactly tray-coloured.
inline constexpr int boardSize = 128;
inline constexpr int boardBorder = 40;

Canvas drawBoard();
// One cell: tray colour to the tile edges so tiles join seamlessly, with a
// rounded sunken well inside.
Canvas drawCell(float cell);

}  // namespace assets
