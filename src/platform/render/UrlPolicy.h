#pragma once
// Which addresses the game may hand to the system's browser: web pages only.
// Anything else (file:, javascript:, intent:, a bare word) could open local
// files or run code in another application.
#include <string_view>

namespace platform::render {

// True for an http:// or https:// address with a host and no spaces or
// control characters. The scheme is matched without regard to case.
bool isOpenableUrl(std::string_view url);

}  // namespace platform::render
