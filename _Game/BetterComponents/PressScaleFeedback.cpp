/*
 * Forwards pointer events to one motor, which holds the rest scale and the tween, and looks the
 * press target up again for each call.
 */
#include "_Game/BetterComponents/PressScaleFeedback.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"

namespace Lexaline::BetterComponents {

namespace {
const Engine::TypeRegistrar<PressScaleFeedback, Engine::Component> pressScaleFeedbackType{
    "Lexaline.BetterComponents.PressScaleFeedback", "Lexaline", Engine::TypeFlags::Component};
}  // namespace

Engine::GameObject* PressScaleFeedback::PressTarget() const {
    if (Engine::GameObject* target = _pressScaleTarget.Get()) return target;
    return GetGameObject();
}

void PressScaleFeedback::OnPointerDown(Engine::PointerEventData&) {
    _motor.Press(PressTarget(), _pressScale, _pressScaleDuration);
}

void PressScaleFeedback::OnPointerUp(Engine::PointerEventData&) { _motor.Release(PressTarget(), _releaseScaleDuration); }

void PressScaleFeedback::OnDisable() { _motor.ResetImmediate(PressTarget()); }

// Unlike disabling, this leaves the scale where the tween had brought it; there is no need to
// restore an object that is going away.
void PressScaleFeedback::OnDestroy() { _motor.Kill(); }

}  // namespace Lexaline::BetterComponents
