#pragma once
// The game's button. It sits beside (or above) an engine button and adds the press feel and the feedback effects:
// a press shrinks the press target to 0.96 of its rest scale in 1/15 s and plays the tap effect; the release tweens
// it back in 0.1 s and, when the pointer was let go outside the button, plays the release-outside effect; a click
// (the engine button's rule: released over the button it was pressed on) raises OnClick, then plays the release
// effect. Effects go through the effect manager, which decides on haptic and sound by the player's switches.
//
// ButtonEnabled() is the enabled flag of the wrapped engine button (named so beside the component's own enabled
// flag); while it is false every pointer event and click is ignored, and the engine button reports no click (a press
// already held when it turns false still returns the scale to rest at the release, without effects). A
// button made without a wrapped engine button logs an error each time it is enabled and stays inert. The listener on
// the engine button's click exists exactly while this component is enabled. Disabling the component ends a press
// without a click and puts the scale back to rest at once. There is no guard against quick repeated clicks.
//
// Derived buttons override the virtual hooks (and call the base): OnDestroy, OnPointerDown, OnPointerUp, HandleClick,
// and the three effect hooks. Main thread only.
//
//   auto* engineButton = object->AddComponent<Engine::Button>();
//   auto* button = object->AddComponent<MyButton>(engineButton);
//   button->OnClick.AddLambda([] { ... });

#include <string>

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Object.h"
#include "_Game/BetterComponents/PressScaleMotor.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Lexaline::BetterComponents {

class MyButton : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerEnterHandler,
                 public Engine::IPointerExitHandler {
public:
    static constexpr float DefaultPressScale = 0.96f;
    static constexpr float DefaultPressScaleDuration = 1.0f / 15.0f;
    static constexpr float DefaultReleaseScaleDuration = 0.1f;

    explicit MyButton(Engine::Button* thisButton = nullptr);

    // Raised on every click the wrapped button reports while enabled.
    Engine::Notification<> OnClick;

    bool ButtonEnabled() const;
    void SetButtonEnabled(bool enabled);
    // Switches the tap, release and release-outside effects; the press scale does not depend on it.
    void SetClickEffectEnabled(bool enabled) { playClickEffect = enabled; }
    // The press-scale target if set (and still there), else the button's own object.
    Engine::GameObject* PressTarget() const;

    // The set-up values (the editor's fields).
    void SetPressScaleEnabled(bool enabled) { _pressScaleEnabled = enabled; }
    void SetPressScale(float scale) { _pressScale = scale; }
    void SetPressScaleDuration(float seconds) { _pressScaleDuration = seconds; }
    void SetReleaseScaleDuration(float seconds) { _releaseScaleDuration = seconds; }
    void SetPressScaleTarget(Engine::GameObject* target);
    Engine::Button* WrappedButton() const { return _thisButton.Get(); }

    bool IsPressed() const { return _isPressed; }
    bool IsPointerInside() const { return _isPointerInside; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) final;
    void OnPointerExit(Engine::PointerEventData& eventData) final;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void HandleClick();
    virtual void PlayTapEffect();
    virtual void PlayReleaseOutEffect();
    virtual void PlayReleaseEffect();

    bool playClickEffect = true;

private:
    Engine::WeakHandle<Engine::Button> _thisButton;
    bool _pressScaleEnabled = true;
    float _pressScale = DefaultPressScale;
    float _pressScaleDuration = DefaultPressScaleDuration;
    float _releaseScaleDuration = DefaultReleaseScaleDuration;
    Engine::WeakHandle<Engine::GameObject> _pressScaleTarget;

    bool _isPressed = false;
    bool _isPointerInside = false;
    PressScaleMotor _pressScaleMotor;
    // The click listener while it is added, and the button it was added to.
    Engine::Callback<void()> _clickListener;
    Engine::WeakHandle<Engine::Button> _listenedButton;
};

}  // namespace Lexaline::BetterComponents
