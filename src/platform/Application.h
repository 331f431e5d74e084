#pragma once
// The application as the game sees it: quitting and opening web addresses.
#include <string_view>

namespace platform {

class Application {
 public:
  // Ends the main loop after the current frame.
  static void quit();
  // Opens an http or https address in the platform's browser; anything else
  // is refused with a log line. Returns whether the address was handed on.
  static bool openUrl(std::string_view url);
  // Wakes the main loop if it sleeps while nothing moves, so the next frame
  // runs now. For work finished off the main thread; any thread may call it.
  static void wake();
};

}  // namespace platform
