/*
 * Turns normalised time into eased progress without keeping any state. EaseValue clamps the time
 * and widens it to double, then Evaluate picks the formula by a switch and the result is narrowed
 * back to float. The power curves share small helpers, and the three bounce forms are all built
 * from OutBounce.
 */
#include "Engine/Tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr double Pi = 3.14159265358979323846;
// The overshoot of the Back curves (about 10 % past the end).
constexpr double BackOvershoot = 1.70158;

// Whole powers by multiplication: these curves run for every tween in every frame.
double Pow(double t, int n) {
    // Starting from t means n must be at least 1: an n of 0 would give t, not 1.
    double r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
double InPow(double t, int n) { return Pow(t, n); }
double OutPow(double t, int n) { return 1 - Pow(1 - t, n); }
// The halves meet at 0.5: for n = 3, 4 * 0.125 = 0.5. Here n must be at least 2, because Pow(2, 0)
// gives 2.
double InOutPow(double t, int n) { return t < 0.5 ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2; }

// Four arcs of one parabola, each shifted to its own lowest point and raised so that neighbours
// meet at 1. The second spans 1/2.75 to 2/2.75 and dips to 0.75 at 1.5/2.75.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double Evaluate(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine: return std::sin(t * Pi / 2);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // The formula alone gives 2^-10, about 0.001, at t = 0, so the exact end is returned by
        // hand.
        case Ease::InExpo: return t == 0 ? 0 : std::exp2(10 * t - 10);
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75) * (2 * Pi / 3));
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75) * (2 * Pi / 3)) + 1;
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            // At t = 0.5 the sine is -1, so both branches give 0.5 and the curve has no jump.
            const double s = std::sin((20 * t - 11.125) * (2 * Pi / 4.5));
            return t < 0.5 ? -(std::exp2(20 * t - 10) * s) / 2 : (std::exp2(-20 * t + 10) * s) / 2 + 1;
        }
        case Ease::InBack: return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack: {
            const double u = t - 1;
            return 1 + (BackOvershoot + 1) * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr double c = BackOvershoot * 1.525;
            return t < 0.5 ? (Pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                           : (Pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Unset: break;
    }
    // Reached by Unset and by numbers without a case. The curve is written out, so a change to
    // DefaultEase must be repeated here.
    return OutPow(t, 2);
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The circular curves rely on this bound: a t of 1.2 would put a negative number under
    // InCirc's root.
    const double clamped = std::clamp(static_cast<double>(t), 0.0, 1.0);
    return static_cast<float>(Evaluate(ease, clamped));
}

}  // namespace Engine
