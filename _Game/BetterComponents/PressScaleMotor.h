#pragma once
// The press-and-release scale of a touchable element: Press shrinks the target to a fraction of its rest scale,
// Release tweens it back, ResetImmediate puts it back at once. The rest scale is the target's local scale at a press
// made while no scale tween is playing, so a press during the return keeps the earlier rest scale and never takes a
// half-shrunk size for the rest. Release and ResetImmediate do nothing before the first press.
//
// ResetImmediate acts while a scale tween runs and also while the target is held shrunk after a completed press (a
// widget disabled under a held finger must not keep its pressed size, or the next press would shrink from there).
//
// The tweens use the tween library's default ease, run on scaled time and have the target as their tween target, so
// they stop silently when it is destroyed; the motor keeps the target only for the call.
//
//   motor.Press(target, 0.96f, 1.0f / 15.0f);
//   motor.Release(target, 0.1f);

#include "Engine/Core/Math.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class GameObject;
}

namespace Lexaline::BetterComponents {

class PressScaleMotor {
public:
    PressScaleMotor() = default;
    PressScaleMotor(const PressScaleMotor&) = delete;
    PressScaleMotor& operator=(const PressScaleMotor&) = delete;
    ~PressScaleMotor() { Kill(); }

    void Press(Engine::GameObject* target, float pressScale, float duration);
    void Release(Engine::GameObject* target, float duration);
    void ResetImmediate(Engine::GameObject* target);
    void Kill();

    bool RestScaleCaptured() const { return _restScaleCaptured; }
    Engine::Vector3 RestScale() const { return _restScale; }

    // The local scale of an object (through its rect transform when it has one).
    static Engine::Vector3 LocalScaleOf(const Engine::GameObject* target);
    static void SetLocalScaleOf(Engine::GameObject* target, Engine::Vector3 scale);

private:
    void TweenTo(Engine::GameObject* target, Engine::Vector3 end, float duration);

    Engine::Tween _tween;
    Engine::Vector3 _restScale{1, 1, 1};
    bool _restScaleCaptured = false;
    bool _held = false;  // the last call was a press: the target is at (or on its way to) the pressed size
};

}  // namespace Lexaline::BetterComponents
