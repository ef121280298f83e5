#pragma once
// The matcher of the admin gesture: a plain state machine over the presses and releases of the primary pointer,
// given as screen fractions (x 0 at the left edge and 1 at the right, y 0 at the bottom and 1 at the top). The admin
// key is turned into a list of conditions, each character giving an even number of them, and a cross is appended
// (the verbose suffix); conditions at even positions are tested against presses and those at odd positions against
// releases.
//
//   AdminGestureMatcher matcher("7x");
//   matcher.Press({0.1f, 0.1f});                     // Continue: the press landed in the cell of "7"
//   if (matcher.Release(p) == AdminGestureMatcher::Outcome::Activate) ...
//
// A digit is a press and a release in its cell of a 3 x 3 keypad ("1" "2" "3" in the top third, "7" "8" "9" in the
// bottom third; "0" has no cell). "!", "-", "=" and "x" are the exclamation, minus, equals and cross strokes, any
// other character the plus. Every comparison with the middle lines is strict, so a point exactly on one fails.
//
// A press that fails sends the matcher back to the first condition without testing it again; a release that fails
// does the same and waits for a press. Completing the key answers Activate, completing the suffix right after it
// answers Verbose and finishes the matcher (it then ignores everything).

#include <cstddef>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"

namespace Kovrin::Tamber::Admin {

// One test of a pointer point.
struct AdminGestureCondition {
    enum class Side { Any, Low, High };  // Low: below 0.5, High: above 0.5

    int digit = -1;  // the character code of a digit cell, or -1 for a region test
    Side x = Side::Any;
    Side y = Side::Any;

    bool Test(Engine::Vector2 point) const;
    bool operator==(const AdminGestureCondition&) const = default;
};

class AdminGestureMatcher {
public:
    enum class Outcome { Continue, Activate, Verbose };

    explicit AdminGestureMatcher(std::string_view key);

    // The conditions of a key, the verbose suffix included.
    static std::vector<AdminGestureCondition> BuildConditions(std::string_view key);

    Outcome Press(Engine::Vector2 point);
    Outcome Release(Engine::Vector2 point);

    // The position of the next condition to test.
    std::size_t Position() const { return _position; }
    std::size_t ConditionCount() const { return _conditions.size(); }
    bool ExpectsPress() const { return _expectsPress; }
    // The suffix was completed; nothing more is tested.
    bool Finished() const { return _finished; }

private:
    Outcome Advance();

    std::vector<AdminGestureCondition> _conditions;
    std::size_t _position = 0;
    bool _expectsPress = true;
    bool _finished = false;
};

}  // namespace Kovrin::Tamber::Admin
