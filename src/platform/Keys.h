#pragma once
// The keys the game reacts to beyond the back key, with the modifiers held
// when they went down. Key names are SDL's ("Tab", "Left", "Return", "U");
// a name may carry modifiers in front: "Shift+Tab", "Ctrl+z".
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Key { Unknown, Tab, Left, Right, Up, Down, Return, Space, U, Z, R, H, F11 };

struct KeyPress {
  Key key = Key::Unknown;
  bool shift = false;
  bool ctrl = false;  // Ctrl, or Cmd on macOS
  bool operator==(const KeyPress&) const = default;
};

// The key an SDL key code stands for (Unknown for every other key).
Key keyFromSdl(int sdlKeyCode);
// "Tab", "Shift+Tab", "Ctrl+z", "key u" style names, case-insensitive; nothing
// for a name SDL does not know or a key the game does not use.
std::optional<KeyPress> parseKeyName(std::string_view name);

}  // namespace platform
