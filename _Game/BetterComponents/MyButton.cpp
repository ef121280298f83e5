/*
 * Wraps an engine button with press scaling and click feedback. Between OnEnable and OnDisable it
 * listens to the button's click and passes it on through its own OnClick. Pointer events run
 * alongside: a press sets the flags, leaving or entering updates them, and lifting reads and
 * clears them. Tap and release-outside effects come from the pointer path, the normal release
 * effect from the click path.
 */
#include "_Game/BetterComponents/MyButton.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Widgets/Button.h"
#include "_Game/Audio/EffectManager.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::BetterComponents {

namespace {
const Engine::TypeRegistrar<MyButton, Engine::Component> myButtonType{
    "Lexaline.BetterComponents.MyButton", "Lexaline", Engine::TypeFlags::Component};
}  // namespace

MyButton::MyButton(Engine::Button* thisButton) : _thisButton(thisButton) {}

// A missing or destroyed button reads as disabled, so the pointer and click handlers need no null
// check of their own.
bool MyButton::ButtonEnabled() const {
    const Engine::Button* button = _thisButton.Get();
    return button && button->Enabled();
}

void MyButton::SetButtonEnabled(bool enabled) {
    if (Engine::Button* button = _thisButton.Get()) button->SetEnabled(enabled);
}

// Without a live target of its own, the scaling falls back to this component's object.
Engine::GameObject* MyButton::PressTarget() const {
    if (Engine::GameObject* target = _pressScaleTarget.Get()) return target;
    return GetGameObject();
}

void MyButton::SetPressScaleTarget(Engine::GameObject* target) {
    _pressScaleTarget = Engine::WeakHandle<Engine::GameObject>(target);
}

void MyButton::OnEnable() {
    Engine::Button* button = _thisButton.Get();
    if (!button) {
        Utilities::MyLog::LogError("MyButton on '" + Name() +
                                   "' has no Button assigned to _thisButton; button will not respond to clicks.");
        return;
    }
    // The callback is kept because OnDisable must pass the same one to Remove.
    _clickListener = ENGINE_CALLBACK(this, MyButton, HandleClick);
    button->onClick.Add(_clickListener);
    // Remembers which button was subscribed to, so OnDisable unsubscribes from that one even if
    // _thisButton has changed since.
    _listenedButton = _thisButton;
}

void MyButton::OnDisable() {
    if (Engine::Button* button = _listenedButton.Get()) button->onClick.Remove(_clickListener);
    _listenedButton.Reset();
    // A press cut short by disabling is forgotten; a pointer-up arriving later then finds no press
    // and does nothing.
    _isPressed = false;
    _isPointerInside = false;
    // Snaps back instead of animating, so the target is not left shrunk partway through a press.
    _pressScaleMotor.ResetImmediate(PressTarget());
}

void MyButton::OnDestroy() { _pressScaleMotor.Kill(); }

void MyButton::OnPointerDown(Engine::PointerEventData&) {
    // A press refused here leaves _isPressed false, so the matching pointer-up is ignored as well.
    if (!ButtonEnabled()) return;
    _isPressed = true;
    _isPointerInside = true;
    if (playClickEffect) PlayTapEffect();
    if (_pressScaleEnabled) _pressScaleMotor.Press(PressTarget(), _pressScale, _pressScaleDuration);
}

void MyButton::OnPointerEnter(Engine::PointerEventData&) {
    // Sliding back onto the button during a press counts as inside again, so lifting there does
    // not play the release-outside effect.
    if (ButtonEnabled() && _isPressed) _isPointerInside = true;
}

void MyButton::OnPointerExit(Engine::PointerEventData&) {
    if (ButtonEnabled() && _isPressed) _isPointerInside = false;
}

void MyButton::OnPointerUp(Engine::PointerEventData&) {
    // Lifting inside plays nothing here, because HandleClick gives the release effect.
    if (!_isPressed) return;
    // Disabled while held: the press ends without effects, but the target still goes back to rest.
    if (ButtonEnabled() && playClickEffect && !_isPointerInside) PlayReleaseOutEffect();
    _isPressed = false;
    _isPointerInside = false;
    if (_pressScaleEnabled) _pressScaleMotor.Release(PressTarget(), _releaseScaleDuration);
}

void MyButton::HandleClick() {
    if (!ButtonEnabled()) return;
    // The handlers run before the effect. One that disables the button does not silence it, since
    // the enabled check has already passed.
    OnClick.Invoke();
    if (playClickEffect) PlayReleaseEffect();
}

void MyButton::PlayTapEffect() { Audio::EffectManager::PlayEffect(Audio::EffectTypes::ButtonClickTap); }
void MyButton::PlayReleaseOutEffect() { Audio::EffectManager::PlayEffect(Audio::EffectTypes::ButtonClickReleaseOut); }
void MyButton::PlayReleaseEffect() { Audio::EffectManager::PlayEffect(Audio::EffectTypes::ButtonClickRelease); }

}  // namespace Lexaline::BetterComponents
