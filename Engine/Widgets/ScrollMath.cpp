/*
 * Works on one axis at a time and keeps nothing between calls: spans are compared to find the
 * hidden length, the gaps at the edges and the moves that close them, and velocities are stepped
 * through time.
 */
#include "Engine/Widgets/ScrollMath.h"

#include <algorithm>
#include <cmath>

namespace Engine::ScrollMath {

Span AdjustContent(Span content, Span view, float pivot) {
    const float excess = view.Size() - content.Size();
    if (excess <= 0) return content;
    // A content of 0..50 in a view of 0..100 with pivot 0.5 grows by 25 each way, to -25..75.
    const float shift = excess * pivot;
    return {content.min - shift, content.max + (excess - shift)};
}

float Offset(Span content, Span view, float delta) {
    const float min = content.min + delta;
    const float max = content.max + delta;
    if (min > view.min + 0.001f) return view.min - min;
    if (max < view.max - 0.001f) return view.max - max;
    return 0;
}

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Approaches viewSize without reaching it: a pull of 100 in a view of 100 gives about 35.5.
    const float magnitude = (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
    return overStretching < 0 ? -magnitude : magnitude;
}

float NormalizedPosition(Span content, Span view) {
    const float hidden = content.Size() - view.Size();
    if (hidden <= 0.001f) return view.min > content.min + 0.001f ? 1.0f : 0.0f;
    return (view.min - content.min) / hidden;
}

float DeltaForNormalized(Span content, Span view, float value) {
    const float hidden = content.Size() - view.Size();
    // With content 0..300, view 0..100 and value 0.5, 200 is hidden, the start belongs at -100,
    // and the change is -100.
    const float wantedMin = view.min - value * hidden;
    return wantedMin - content.min;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without going negative on long frames.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}

float Decelerate(float velocity, float decelerationRate, float deltaTime) {
    // The exponent makes the decay independent of frame length: at rate 0.25, two half-second
    // steps each halve the velocity.
    velocity *= std::pow(decelerationRate, deltaTime);
    return std::fabs(velocity) < 1 ? 0.0f : velocity;
}

}  // namespace Engine::ScrollMath
