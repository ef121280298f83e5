#pragma once
// A 2D affine map (screen = M * local), used to carry a graphic's rectangle space to screen pixels (origin bottom
// left, y up). Header-only.

#include <cmath>

#include "Engine/Core/Math.h"

namespace Engine {

struct Affine2D {
    // x' = a x + c y + tx;  y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Determinant() const { return a * d - b * c; }
    // Pixels per local unit (the square root of the area scale).
    float Scale() const { return std::sqrt(std::fabs(Determinant())); }
    Affine2D Inverse() const {
        const float det = Determinant();
        if (det == 0) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // From the images of the origin and of the two unit axes.
    static Affine2D FromPoints(Vector2 origin, Vector2 xAxis, Vector2 yAxis) {
        return {xAxis.x - origin.x, xAxis.y - origin.y, yAxis.x - origin.x, yAxis.y - origin.y, origin.x, origin.y};
    }
};

}  // namespace Engine
