#pragma once
// Where an object is on screen, as a player would aim at it: the canvas point
// at the centre of its widget rectangle, collision shape, sprite or, having
// none of these, its position. One definition for the script driver's taps
// and the browser build's hooks, so a test that finds an object by name in
// either presses the same point.
#include "platform/GameObject.h"
#include "platform/Math.h"

#include <optional>

// Nothing when there is no main camera to convert the point.
std::optional<platform::Vec2> screenCentreOf(const platform::GameObject& object);
