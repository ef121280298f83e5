/*
 * Shapes a flight in stateless steps: control points are chosen, a curve is sampled from them, and
 * a position is found by distance along a polyline. Sampled points leave out the start, so the
 * length walk takes it separately.
 */
#include "_Game/HintGameplay/Displacement/BoardToDeckHintPathBuilder.h"

#include <algorithm>
#include <cmath>

namespace Lexaline::Gameplay::Hint {

using Engine::Vector3;

namespace {

float SquaredLength(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

float BoardToDeckHintPathBuilder::Distance(Vector3 a, Vector3 b) { return std::sqrt(SquaredLength(b - a)); }

std::vector<Vector3> BoardToDeckHintPathBuilder::BuildPath(Vector3 start, Vector3 end, float curveHeight,
                                                           float sideOffset, float sideDirection,
                                                           float minimumDistanceForCurve,
                                                           float minimumXDistanceForCurve) {
    const Vector3 delta = end - start;
    const float length = std::sqrt(SquaredLength(delta));
    if (length <= EPSILON || length < minimumDistanceForCurve) return {start, end};
    if (minimumXDistanceForCurve > 0 && std::fabs(delta.x) < minimumXDistanceForCurve) return {start, end};
    const float side = std::clamp(sideDirection, -1.0f, 1.0f) * sideOffset;
    if (std::fabs(curveHeight) <= EPSILON && std::fabs(side) <= EPSILON) return {start, end};

    Vector3 dir{0, 1, 0};
    if (SquaredLength(delta) > EPSILON) dir = delta * (1.0f / length);
    // This perpendicular lies in the XY plane and vanishes when the direction runs along z; the x
    // axis then replaces it, which avoids dividing by zero.
    Vector3 perp{dir.y, -dir.x, 0};
    const float perpSquared = SquaredLength(perp);
    perp = perpSquared > EPSILON ? perp * (1.0f / std::sqrt(perpSquared)) : Vector3{1, 0, 0};
    // From (0,0,0) to (0,4,0) with height 1 and side 0.5, the perpendicular is (1,0,0) and the
    // control point (0.5,3,0).
    const Vector3 control = start + delta * 0.5f + Vector3{0, 1, 0} * curveHeight + perp * side;
    return {start, control, end};
}

std::vector<Vector3> BoardToDeckHintPathBuilder::SampleQuadraticBezier(Vector3 p0, Vector3 p1, Vector3 p2,
                                                                       int sampleCount) {
    const int n = sampleCount < 3 ? 2 : sampleCount;
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (i == n - 1) {
            points.push_back(p2);
            break;
        }
        // With n = 4, t runs 0.25, 0.5, 0.75, then p2 is added as given, free of rounding.
        const float t = static_cast<float>(i + 1) / static_cast<float>(n);
        const float u = 1 - t;
        points.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
    }
    return points;
}

Vector3 BoardToDeckHintPathBuilder::PointAlong(Vector3 start, const std::vector<Vector3>& points, float t) {
    if (points.empty()) return start;
    float total = 0;
    Vector3 previous = start;
    for (const Vector3& p : points) {
        total += Distance(previous, p);
        previous = p;
    }
    // Tested before t <= 0, so a path of no length gives its last point even at t = 0.
    if (t >= 1 || total <= EPSILON) return points.back();
    if (t <= 0) return start;
    float remaining = t * total;
    previous = start;
    for (const Vector3& p : points) {
        const float segment = Distance(previous, p);
        // With segments of 1 and 3 and t = 0.5, remaining starts at 2, drops to 1 and lands a
        // third into the second segment. Repeated points have segment 0 and are passed over, so
        // nothing divides by zero.
        if (remaining <= segment && segment > 0) return previous + (p - previous) * (remaining / segment);
        remaining -= segment;
        previous = p;
    }
    return points.back();
}

}  // namespace Lexaline::Gameplay::Hint
