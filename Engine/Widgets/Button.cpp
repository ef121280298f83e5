/*
 * Left clicks and submits both end in Press, which invokes onClick; a submit also plays a timed
 * pressed look.
 */
#include "Engine/Widgets/Button.h"

#include "Engine/Runtime/Time.h"

namespace Engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Checked again because an onClick listener may have just disabled the button.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    // A repeated submit restarts the timing, so an earlier routine cannot end the pressed look
    // early.
    StopRoutine(_submitFade);
    _submitFade = StartRoutine(FinishSubmit());
}

Routine Button::FinishSubmit() {
    const float duration = Colors().fadeDuration;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await WaitForNextFrame();
        elapsed += Time::UnscaledDeltaTime();
    }
    // Reads the state now, as it may have changed during the wait.
    DoStateTransition(CurrentSelectionState(), false);
}

}  // namespace Engine
