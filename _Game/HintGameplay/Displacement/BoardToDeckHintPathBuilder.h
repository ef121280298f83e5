#pragma once
// The flight path of a piece going back to the deck (and of the hint trail): a straight line, or a quadratic Bézier
// curve through start, a control point and end, sampled into points that a tween follows in straight segments.
//
// BuildPath gives [start, end] when the two are at most EPSILON apart or closer than minimumDistanceForCurve, when a
// positive minimumXDistanceForCurve exceeds their horizontal gap, or when both the curve height and the side offset
// (sideOffset x sideDirection clamped to -1..1) are at most EPSILON; otherwise [start, control, end] with control =
// midpoint + world up x curveHeight + perpendicular x side, the perpendicular being (dir.y, -dir.x, 0) of the unit
// direction. SampleQuadraticBezier gives n points (n below 3 becomes 2) at t = (i + 1) / n, the last exactly at p2;
// the start itself is not among them.

#include <vector>

#include "Engine/Core/Math.h"

namespace Lexaline::Gameplay::Hint {

class BoardToDeckHintPathBuilder {
public:
    static constexpr float EPSILON = 0.0001f;

    static std::vector<Engine::Vector3> BuildPath(Engine::Vector3 start, Engine::Vector3 end, float curveHeight,
                                                  float sideOffset, float sideDirection, float minimumDistanceForCurve,
                                                  float minimumXDistanceForCurve);
    static std::vector<Engine::Vector3> SampleQuadraticBezier(Engine::Vector3 p0, Engine::Vector3 p1,
                                                              Engine::Vector3 p2, int sampleCount);
    static float Distance(Engine::Vector3 a, Engine::Vector3 b);
    // The point at fraction `t` (0..1) of the polyline's length from `start` through `points`.
    static Engine::Vector3 PointAlong(Engine::Vector3 start, const std::vector<Engine::Vector3>& points, float t);
};

}  // namespace Lexaline::Gameplay::Hint
