#pragma once
// Easing curves of the tweening facility: each maps the linear progress t of a leg, in [0, 1],
// to the fraction of the change applied (0 at t = 0, 1 at t = 1; Back curves overshoot).
namespace pl {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

float evaluateEase(Ease ease, float t);  // t clamped to [0, 1]
const char* easeName(Ease ease);

}  // namespace pl
