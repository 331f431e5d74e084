#pragma once
// Small input utilities of the board.
#include <cstdint>

enum class MouseAxis : int32_t { x = 0, y = 1 };

class Helper {
 public:
  // The relative pointer movement "Mouse X" or "Mouse Y"; 0 for any other value.
  static float GetMouseAxis(MouseAxis axis);
};
