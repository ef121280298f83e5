#pragma once
// Pose arithmetic: rotations (unit quaternions) and affine 4x4 matrices built from translation, rotation and scale.
// Matrices are column-vector style: `m.MultiplyPoint(p)` applies scale, then rotation, then translation; `a * b`
// applies b first. Everything is header-only and allocation-free.

#include <cmath>

#include "Engine/Core/Math.h"

namespace Engine {

namespace Rotation {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

// A rotation about the z axis by `degrees` (counter-clockwise looking down the z axis towards the origin).
inline Quaternion AboutZ(float degrees) {
    const float half = degrees * DegreesToRadians * 0.5f;
    return {0, 0, std::sin(half), std::cos(half)};
}

// The angle about z of a rotation, in degrees within [0, 360).
inline float AngleZ(const Quaternion& q) {
    const float siny = 2 * (q.w * q.z + q.x * q.y);
    const float cosy = 1 - 2 * (q.y * q.y + q.z * q.z);
    float degrees = std::atan2(siny, cosy) / DegreesToRadians;
    if (degrees < 0) degrees += 360;
    return degrees >= 360 ? 0 : degrees;
}

inline Quaternion Multiply(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Quaternion Inverse(const Quaternion& q) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (n <= 0) return {};
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

inline Vector3 Rotate(const Quaternion& q, const Vector3& v) {
    // v' = v + 2w (u x v) + 2 u x (u x v), u the vector part.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t{2 * (u.y * v.z - u.z * v.y), 2 * (u.z * v.x - u.x * v.z), 2 * (u.x * v.y - u.y * v.x)};
    return {v.x + q.w * t.x + (u.y * t.z - u.z * t.y), v.y + q.w * t.y + (u.z * t.x - u.x * t.z),
            v.z + q.w * t.z + (u.x * t.y - u.y * t.x)};
}

}  // namespace Rotation

// An affine transform: m[row][column], the last row (0, 0, 0, 1).
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }

    // Translation * rotation * scale.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
        Matrix4x4 r;
        const Vector3 cx = Rotation::Rotate(q, {s.x, 0, 0});
        const Vector3 cy = Rotation::Rotate(q, {0, s.y, 0});
        const Vector3 cz = Rotation::Rotate(q, {0, 0, s.z});
        r.m[0][0] = cx.x; r.m[1][0] = cx.y; r.m[2][0] = cx.z;
        r.m[0][1] = cy.x; r.m[1][1] = cy.y; r.m[2][1] = cy.z;
        r.m[0][2] = cz.x; r.m[1][2] = cz.y; r.m[2][2] = cz.z;
        r.m[0][3] = t.x; r.m[1][3] = t.y; r.m[2][3] = t.z;
        return r;
    }

    Matrix4x4 operator*(const Matrix4x4& b) const {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j] + m[i][3] * b.m[3][j];
            }
        }
        return r;
    }

    Vector3 MultiplyPoint(const Vector3& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Vector3 Column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }

    // The inverse of an affine matrix; a singular one (a zero scale) gives the identity.
    Matrix4x4 Inverse() const {
        const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
                    h = m[2][1], i = m[2][2];
        const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        const float det = a * A + b * B + c * C;
        Matrix4x4 r;
        if (det == 0 || !std::isfinite(det)) return r;
        const float k = 1 / det;
        r.m[0][0] = A * k; r.m[0][1] = -(b * i - c * h) * k; r.m[0][2] = (b * f - c * e) * k;
        r.m[1][0] = B * k; r.m[1][1] = (a * i - c * g) * k; r.m[1][2] = -(a * f - c * d) * k;
        r.m[2][0] = C * k; r.m[2][1] = -(a * h - b * g) * k; r.m[2][2] = (a * e - b * d) * k;
        const Vector3 t{m[0][3], m[1][3], m[2][3]};
        for (int row = 0; row < 3; ++row) {
            r.m[row][3] = -(r.m[row][0] * t.x + r.m[row][1] * t.y + r.m[row][2] * t.z);
        }
        return r;
    }
};

}  // namespace Engine
