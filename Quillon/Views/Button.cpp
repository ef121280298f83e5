/*
 * Turns engine input into listener calls and reports visual state changes. Clicks and submits both
 * go through Press, while pointer and selection handlers let the Selectable act first and then
 * notify, whether or not the button is interactable. Transitions pass through DoStateTransition,
 * which stays silent until Start has recorded the first state.
 */
#include "Quillon/Views/Button.h"

#include "Engine/EventSystem/EventData.h"
#include "Engine/Runtime/Time.h"

namespace Kovrin::Quillon::View {

namespace {
const Engine::TypeRegistrar<Button, Engine::Selectable> regButton{"Kovrin.Quillon.View.Button", "Quillon",
                                                                  Engine::TypeFlags::Component};
}  // namespace

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    ButtonClickEvent.Invoke();
}

// The predicate is asked last, only when the Selectable's own test passes, and afresh on every
// call.
bool Button::IsInteractable() const {
    if (!Selectable::IsInteractable()) return false;
    return !_interactableFunc || _interactableFunc();
}

// The interactable predicate is not a listener and stays set.
void Button::ResetAllListeners() {
    ButtonClickEvent.Clear();
    PointerDownEvent.Clear();
    PointerUpEvent.Clear();
    PointerEnterEvent.Clear();
    PointerExitEvent.Clear();
    SelectEvent.Clear();
    DeselectEvent.Clear();
    ButtonStateChangedEvent.Clear();
}

void Button::OnPointerDown(Engine::PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    PointerDownEvent.Invoke();
}

void Button::OnPointerUp(Engine::PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    PointerUpEvent.Invoke();
}

void Button::OnPointerEnter(Engine::PointerEventData& eventData) {
    Selectable::OnPointerEnter(eventData);
    PointerEnterEvent.Invoke();
}

void Button::OnPointerExit(Engine::PointerEventData& eventData) {
    Selectable::OnPointerExit(eventData);
    PointerExitEvent.Invoke();
}

void Button::OnSelect(Engine::BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    SelectEvent.Invoke();
}

void Button::OnDeselect(Engine::BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    DeselectEvent.Invoke();
}

void Button::OnPointerClick(Engine::PointerEventData& eventData) {
    if (eventData.button != Engine::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(Engine::BaseEventData&) {
    Press();
    // Tested again because a click listener may have disabled the button; it must not then show
    // Pressed.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(Engine::SelectionState::Pressed, false);
    // Ends an earlier fade, which would otherwise cut this one's Pressed state short.
    StopRoutine(_submitFade);
    _submitFade = StartRoutine(OnFinishSubmit());
}

Engine::Routine Button::OnFinishSubmit() {
    const float fadeTime = Colors().fadeDuration;
    float elapsed = 0;
    // With a fade of 0.1 and frames of 0.04, three frames pass; a fade of 0 waits for none.
    while (elapsed < fadeTime) {
        co_await Engine::WaitForNextFrame();
        elapsed += Engine::Time::UnscaledDeltaTime();
    }
    // The state is read now, so changes made during the fade show.
    DoStateTransition(CurrentSelectionState(), false);
}

void Button::DoStateTransition(Engine::SelectionState state, bool instant) {
    Selectable::DoStateTransition(state, instant);
    if (!_started) return;
    const auto reported = static_cast<State>(state);
    if (reported == _currentState) return;
    // Stored before the listeners run, so they read the new state from CurrentState, and a nested
    // transition to it is not reported twice.
    _currentState = reported;
    ButtonStateChangedEvent.Invoke(reported);
}

void Button::Start() {
    _currentState = static_cast<State>(CurrentSelectionState());
    _started = true;
}

}  // namespace Kovrin::Quillon::View
