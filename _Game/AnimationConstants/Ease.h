#pragma once
// The easing curve of an animation value, as the animation-constants assets store it: the number of one of the
// standard easing equations. Unset 0, Linear 1, then the In, Out and InOut forms of Sine 2-4, Quad 5-7, Cubic 8-10,
// Quart 11-13, Quint 14-16, Expo 17-19, Circ 20-22, Elastic 23-25, Back 26-28 and Bounce 29-31. A stored number
// outside that range is kept as it is; what it animates like is the tween engine's choice, as for Unset.

namespace Lexaline::AnimationConstants {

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

}  // namespace Lexaline::AnimationConstants
