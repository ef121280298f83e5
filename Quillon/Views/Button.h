#pragma once
// The framework's push button: the engine's Selectable with plain listener lists for click, pointer, selection and
// visual-state changes, and an optional predicate that can veto pressing.
//
// - Press() runs ButtonClickEvent when the button is active and interactable; a click presses only with the primary
//   pointer button; a submit presses and shows Pressed for the colour fade duration (unscaled time), then the
//   current state again.
// - Interactable: the Selectable's own test (flag, enabled, canvas groups) and, when set, the predicate's result.
// - ButtonStateChangedEvent runs after each visual transition to a state other than the last one reported; the
//   state the button starts in is taken without a notice.
// Every list is called guarded (a failing listener is reported; outside development builds the next one runs).
//
//   button->ButtonClickEvent.Add(ENGINE_CALLBACK(this, Shop, OnBuy));
//   button->SetInteractableChecker(ENGINE_CALLBACK(this, Shop, CanBuy));

#include "Engine/Core/Callback.h"
#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Widgets/Selectable.h"
#include "Quillon/Views/ViewEvent.h"

namespace Kovrin::Quillon::View {

class Button : public Engine::Selectable, public Engine::IPointerClickHandler, public Engine::ISubmitHandler {
public:
    // The visual states, value for value the Selectable's.
    enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    ViewEvent<> ButtonClickEvent;
    ViewEvent<> PointerDownEvent;
    ViewEvent<> PointerUpEvent;
    ViewEvent<> PointerEnterEvent;
    ViewEvent<> PointerExitEvent;
    ViewEvent<> SelectEvent;
    ViewEvent<> DeselectEvent;
    ViewEvent<State> ButtonStateChangedEvent;

    void Press();
    // The full interactable test; SetInteractable (the Selectable's) writes the own flag.
    [[nodiscard]] bool interactable() const { return IsInteractable(); }
    [[nodiscard]] bool IsInteractable() const override;
    // Sets or replaces the predicate; an empty callback removes it.
    void SetInteractableChecker(Engine::Callback<bool()> predicate) { _interactableFunc = std::move(predicate); }
    [[nodiscard]] State CurrentState() const noexcept { return _currentState; }
    void ResetAllListeners();

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void OnSelect(Engine::BaseEventData& eventData) override;
    void OnDeselect(Engine::BaseEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnSubmit(Engine::BaseEventData& eventData) override;

protected:
    void DoStateTransition(Engine::SelectionState state, bool instant) override;
    void Start() override;

private:
    Engine::Routine OnFinishSubmit();

    Engine::Callback<bool()> _interactableFunc;
    State _currentState = State::Normal;
    bool _started = false;
    Engine::RoutineHandle _submitFade;
};

}  // namespace Kovrin::Quillon::View
