#pragma once
// The window opens as the player left it: its size and whether it filled the
// screen are kept in the preference store ("windowWidth", "windowHeight",
// "fullScreen") when the game ends and each time F11 switches full screen.
#include "platform/render/Display.h"

namespace WindowPlacement {

// The stored placement as window options; the default size without one.
platform::render::WindowOptions restore();
// Stores the window's placement when it differs from what is stored.
void remember(const platform::render::Display& display);

}  // namespace WindowPlacement
