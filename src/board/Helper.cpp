/*
 * Translates an axis value into the axis name that the platform's input state understands.
 */
#include "board/Helper.h"

#include "platform/InputState.h"

float Helper::GetMouseAxis(MouseAxis axis) {
  switch (axis) {
    case MouseAxis::x: return platform::InputState::getAxis("Mouse X");
    case MouseAxis::y: return platform::InputState::getAxis("Mouse Y");
  }
  // Reached by an integer cast to MouseAxis that is neither 0 nor 1.
  return 0;
}
