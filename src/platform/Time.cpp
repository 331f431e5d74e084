#include "platform/Time.h"

#include <algorithm>

namespace platform {

double WallClock::tick() {
  const auto now = std::chrono::steady_clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return 0;
  }
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  // A stall (a debugger, a phone call) must not make the game jump ahead.
  const double limit = 0.25 + allowedGap_;
  allowedGap_ = 0;
  return std::min(seconds, limit);
}

}  // namespace platform
