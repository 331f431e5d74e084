/*
 * Maps SDL key codes to the game's small key set and parses key names with modifiers. parseKeyName
 * strips modifiers from the front, lets SDL look up what remains and passes the code through
 * keyFromSdl, so a name can only yield a key listed there.
 */
#include "platform/Keys.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cctype>

namespace platform {

Key keyFromSdl(int code) {
  switch (code) {
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_u: return Key::U;
    case SDLK_z: return Key::Z;
    case SDLK_r: return Key::R;
    case SDLK_h: return Key::H;
    case SDLK_F11: return Key::F11;
    default: return Key::Unknown;
  }
}

namespace {

bool sameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for most negative values, which a plain char may hold.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<KeyPress> parseKeyName(std::string_view name) {
  KeyPress press;
  // A lone "+" names the plus key; only a "+" with something after it
  // separates a modifier.
  for (size_t plus = name.find('+'); plus != std::string_view::npos && plus + 1 < name.size(); plus = name.find('+')) {
    // Each turn takes one modifier off: "Ctrl+Shift+z" sets ctrl, then shift, and leaves "z"; an
    // empty modifier, as in "+z", fails.
    const std::string_view modifier = name.substr(0, plus);
    if (sameWord(modifier, "Shift"))
      press.shift = true;
    else if (sameWord(modifier, "Ctrl") || sameWord(modifier, "Control") || sameWord(modifier, "Cmd"))
      press.ctrl = true;
    else
      return std::nullopt;
    name.remove_prefix(plus + 1);
  }
  if (name.empty()) return std::nullopt;
  // A name SDL does not know gives SDLK_UNKNOWN, which keyFromSdl turns into Unknown.
  press.key = keyFromSdl(SDL_GetKeyFromName(std::string(name).c_str()));
  if (press.key == Key::Unknown) return std::nullopt;
  return press;
}

}  // namespace platform
