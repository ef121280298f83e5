/*
 * Recognizes a key drawn as press and release pairs on the screen. The constructor turns the key
 * into a flat list of conditions once, and Press and Release then test a point against the
 * condition at the current position. Both hand a passed test to Advance, which moves the position
 * and decides the outcome. The expected event alternates with the position, so an event of the
 * wrong kind is ignored without losing progress.
 */
#include "Tamber/SuperUser/AdminGesture.h"

#include <cmath>

namespace Kovrin::Tamber::Admin {

namespace {

using Side = AdminGestureCondition::Side;

bool OnSide(float value, Side side) {
    switch (side) {
        case Side::Low:
            return value < 0.5f;
        case Side::High:
            return value > 0.5f;
        case Side::Any:
            break;
    }
    return true;
}

// The integer part of 3 * fraction; none for a point far off the screen (or not a number).
bool Third(float fraction, int& third) {
    const float scaled = 3.0f * fraction;
    // Bounds the value before the cast, since converting a float that int cannot hold is
    // undefined. The finite test is needed for NaN, which the magnitude comparison would let
    // through.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1.0e6f) return false;
    third = static_cast<int>(scaled);
    return true;
}

AdminGestureCondition Region(Side x, Side y) { return AdminGestureCondition{-1, x, y}; }

void AppendPattern(std::vector<AdminGestureCondition>& out, char sign) {
    switch (sign) {
        case '!':
            // A downward stroke, then a dot pressed and released in the lower half.
            out.insert(out.end(), {Region(Side::Any, Side::High), Region(Side::Any, Side::Low),
                                   Region(Side::Any, Side::Low), Region(Side::Any, Side::Low)});
            break;
        case '-':
            out.insert(out.end(), {Region(Side::Low, Side::Any), Region(Side::High, Side::Any)});
            break;
        case '=':
            out.insert(out.end(), {Region(Side::Low, Side::High), Region(Side::High, Side::High),
                                   Region(Side::Low, Side::Low), Region(Side::High, Side::Low)});
            break;
        case 'x':
            out.insert(out.end(), {Region(Side::Low, Side::High), Region(Side::High, Side::Low),
                                   Region(Side::High, Side::High), Region(Side::Low, Side::Low)});
            break;
        default:  // plus: a downward stroke, then a rightward one
            out.insert(out.end(), {Region(Side::Any, Side::High), Region(Side::Any, Side::Low),
                                   Region(Side::Low, Side::Any), Region(Side::High, Side::Any)});
            break;
    }
}

}  // namespace

bool AdminGestureCondition::Test(Engine::Vector2 point) const {
    if (digit >= 0) {
        int column = 0;
        int row = 0;
        if (!Third(point.x, column) || !Third(point.y, row)) return false;
        // 55 is the code of '7', the bottom left cell, and each row up subtracts 3. The point
        // (0.5, 0.9) gives column 1 and row 2, so 55 + 1 - 6 = 50, which is '2'.
        return 55 + column - 3 * row == digit;
    }
    return OnSide(point.x, x) && OnSide(point.y, y);
}

std::vector<AdminGestureCondition> AdminGestureMatcher::BuildConditions(std::string_view key) {
    std::vector<AdminGestureCondition> conditions;
    for (const char c : key) {
        if (c >= '0' && c <= '9') {
            const AdminGestureCondition cell{static_cast<unsigned char>(c), Side::Any, Side::Any};
            conditions.insert(conditions.end(), {cell, cell});
        } else {
            AppendPattern(conditions, c);
        }
    }
    // Appended even for an empty key, so the list has at least four conditions and indexing it at
    // position 0 is valid.
    AppendPattern(conditions, 'x');
    return conditions;
}

AdminGestureMatcher::AdminGestureMatcher(std::string_view key) : _conditions(BuildConditions(key)) {}

AdminGestureMatcher::Outcome AdminGestureMatcher::Press(Engine::Vector2 point) {
    if (_finished || !_expectsPress) return Outcome::Continue;
    if (!_conditions[_position].Test(point)) {
        _position = 0;
        return Outcome::Continue;
    }
    _expectsPress = false;
    return Advance();
}

AdminGestureMatcher::Outcome AdminGestureMatcher::Release(Engine::Vector2 point) {
    if (_finished || _expectsPress) return Outcome::Continue;
    // Set before the test, so that after a failed release the next press is tested against
    // condition 0.
    _expectsPress = true;
    if (!_conditions[_position].Test(point)) {
        _position = 0;
        return Outcome::Continue;
    }
    return Advance();
}

AdminGestureMatcher::Outcome AdminGestureMatcher::Advance() {
    const std::size_t n = _conditions.size();
    if (_position + 1 == n) {
        _finished = true;
        return Outcome::Verbose;
    }
    // The last four conditions are the suffix, so the key ends at index n - 5. For "7" there are 2
    // + 4 = 6 conditions, and passing index 1 activates. A later miss in the suffix returns to 0,
    // and the whole key must be drawn again.
    const bool keyDone = _position + 5 == n;
    ++_position;
    return keyDone ? Outcome::Activate : Outcome::Continue;
}

}  // namespace Kovrin::Tamber::Admin
