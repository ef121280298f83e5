#pragma once
// Easing curves by number. An ease maps the normalised time of a tween (0 at its start, 1 at its end) to the
// normalised progress of its value. The numbers are stable (stored assets keep them): Unset 0, Linear 1, then the In,
// Out and InOut forms of Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back and Bounce, 2 to 31.
// Unset, and any number outside 0-31, evaluates as the default curve, OutQuad. Every curve gives 0 at t = 0 and 1 at
// t = 1; Elastic and Back leave [0, 1] in between.

namespace Engine {

enum class Ease : int {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

// The curve an Unset ease stands for.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The curve at normalised time `t` (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

}  // namespace Engine
