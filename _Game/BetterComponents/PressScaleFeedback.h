#pragma once
// The button's press-and-release scale for a touchable element that is not a button: pointer down shrinks the press
// target (this object unless set) to 0.96 of its rest scale in 1/15 s, pointer up tweens it back in 0.1 s, disabling
// puts it back at once, destruction stops the tween. No enabled check and no effects. Main thread only.

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "_Game/BetterComponents/PressScaleMotor.h"

namespace Lexaline::BetterComponents {

class PressScaleFeedback : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler {
public:
    void SetPressScale(float scale) { _pressScale = scale; }
    void SetPressScaleDuration(float seconds) { _pressScaleDuration = seconds; }
    void SetReleaseScaleDuration(float seconds) { _releaseScaleDuration = seconds; }
    void SetPressScaleTarget(Engine::GameObject* target) { _pressScaleTarget = target; }
    Engine::GameObject* PressTarget() const;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    float _pressScale = 0.96f;
    float _pressScaleDuration = 1.0f / 15.0f;
    float _releaseScaleDuration = 0.1f;
    Engine::WeakHandle<Engine::GameObject> _pressScaleTarget;
    PressScaleMotor _motor;
};

}  // namespace Lexaline::BetterComponents
