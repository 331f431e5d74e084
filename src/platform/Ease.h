#pragma once
// Easing curves: each maps progress t in [0, 1] to a factor s, and a tween's
// value is start + (end - start) * s. All of them give 0 at t = 0 and 1 at t = 1.
namespace platform {

enum class Ease { Linear, OutExpo, OutBounce, OutElastic, Spring };

float ease(Ease curve, float t);

}  // namespace platform
