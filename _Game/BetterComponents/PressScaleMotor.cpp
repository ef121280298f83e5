/*
 * One tween, one rest scale and one held flag are shared by all calls, so a motor serves a single
 * target at a time: Release writes back the scale that Press read, whichever object it is handed.
 */
#include "_Game/BetterComponents/PressScaleMotor.h"

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Ui/RectTransform.h"

namespace Lexaline::BetterComponents {

Engine::Vector3 PressScaleMotor::LocalScaleOf(const Engine::GameObject* target) {
    if (!target) return {1, 1, 1};
    if (const Engine::RectTransform* rect = Engine::RectTransform::Of(target)) return rect->LocalScale();
    return target->GetTransform().localScale;
}

void PressScaleMotor::SetLocalScaleOf(Engine::GameObject* target, Engine::Vector3 scale) {
    if (!target) return;
    if (Engine::RectTransform* rect = Engine::RectTransform::Of(target)) {
        rect->SetLocalScale(scale);
    } else {
        target->GetTransform().localScale = scale;
    }
}

void PressScaleMotor::Press(Engine::GameObject* target, float pressScale, float duration) {
    if (!target) return;
    // Example: rest 1, pressed to 0.96, then pressed again at 0.98 on the way back. The tween is
    // still playing, so the rest stays 1 and the goal 0.96, not 0.98 * 0.96 = 0.9408.
    if (!_tween.IsPlaying()) {
        _restScale = LocalScaleOf(target);
        _restScaleCaptured = true;
    }
    _held = true;
    TweenTo(target, _restScale * pressScale, duration);
}

void PressScaleMotor::Release(Engine::GameObject* target, float duration) {
    if (!_restScaleCaptured || !target) return;
    _held = false;
    TweenTo(target, _restScale, duration);
}

void PressScaleMotor::ResetImmediate(Engine::GameObject* target) {
    if (!_restScaleCaptured) return;
    // With no tween active and nothing held the scale is left alone, which keeps a scale set by
    // other code since the release.
    if (!_tween.IsActive() && !_held) return;
    _tween.Kill();
    _held = false;
    SetLocalScaleOf(target, _restScale);
}

void PressScaleMotor::Kill() { _tween.Kill(); }

void PressScaleMotor::TweenTo(Engine::GameObject* target, Engine::Vector3 end, float duration) {
    _tween.Kill();
    // The callbacks hold a weak handle, as they can outlive this call; the two scale helpers
    // accept null.
    Engine::WeakHandle<Engine::GameObject> handle(target);
    _tween = Engine::Tweens::To<Engine::Vector3>(
                 [handle] { return LocalScaleOf(handle.Get()); },
                 [handle](Engine::Vector3 scale) { SetLocalScaleOf(handle.Get(), scale); }, end, duration)
                 .SetTarget(static_cast<const Engine::Object*>(target));
}

}  // namespace Lexaline::BetterComponents
