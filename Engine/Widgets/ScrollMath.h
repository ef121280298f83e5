#pragma once
// The arithmetic of scroll views, on plain numbers, in the viewport's space. `view` is the viewport's rectangle,
// `content` the bounds of the content (with its children). A content smaller than the view along an axis is first
// grown to the view's size about its pivot (AdjustContent), so that it rests where its pivot places it.

#include "Engine/Core/Math.h"

namespace Engine::ScrollMath {

struct Span {
    float min = 0, max = 0;
    float Size() const { return max - min; }
};

// The content grown to at least the view's size, keeping the point at `pivot` (0..1) of the content where it was.
Span AdjustContent(Span content, Span view, float pivot);

// How far the content must move so that it covers the view again after moving by `delta`: 0 when it does (or
// cannot, being no larger than the view and placed inside it).
float Offset(Span content, Span view, float delta);

// The dampened overshoot of an elastic drag pulled `overStretching` beyond the edge of a view of size `viewSize`.
float RubberDelta(float overStretching, float viewSize);

// 0 when the content's start is at the view's start, 1 when its end is at the view's end; a content no larger than
// the view reads 0, or 1 when it has moved past the view's start.
float NormalizedPosition(Span content, Span view);
// The content position change that gives normalized position `value`.
float DeltaForNormalized(Span content, Span view, float value);

// Critically damped approach of `current` to `target` over about `smoothTime` seconds; `velocity` is carried from
// call to call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// A velocity decayed for `deltaTime` seconds at `decelerationRate` (the fraction kept per second); below 1 unit per
// second it stops.
float Decelerate(float velocity, float decelerationRate, float deltaTime);

}  // namespace Engine::ScrollMath
