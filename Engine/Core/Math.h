/*
 * Plain aggregates with member-wise equality, whose arithmetic returns new values and leaves the
 * operands unchanged. Nothing here checks or clamps a range, so keeping components valid is up to
 * the caller.
 */
#pragma once
// Small value types of the engine: vectors, colours and rectangles.

#include <cmath>
#include <cstdint>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;
    // Floats are compared exactly, with no tolerance: results that differ by rounding are unequal,
    // and a NaN component makes a vector unequal even to itself.
    friend bool operator==(const Vector2&, const Vector2&) = default;
    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float k) const { return {x * k, y * k}; }
    // For (3, 4) this is sqrt(9 + 16) = 5.
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector2Int {
    int x = 0, y = 0;
    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3Int&, const Vector3Int&) = default;
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const Vector4&, const Vector4&) = default;
};

struct Quaternion {
    // The default w of 1 makes this the identity rotation.
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

// A colour with float channels in [0, 1].
struct Color {
    // The default is opaque black, equal to Black() and not to Clear(), whose alpha is 0.
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A colour with 8-bit channels.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // The minimum edges are inside and the maximum edges outside. A rectangle at (0, 0) of size 10
    // by 10 contains (0, 0) but not (10, 5), so a neighbour starting at x = 10 shares no point
    // with it. A zero or negative size contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace Engine
