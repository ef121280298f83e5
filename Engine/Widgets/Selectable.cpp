/*
 * Reduces pointer, selection and interactable flags to a single state and shows it on the target
 * graphic as a tint or a sprite. Event handlers change a flag and then call
 * EvaluateAndTransitionToSelectionState, which passes a new state on to DoStateTransition and
 * skips a repeated one. Setters that change the look ask for an instant transition, which bypasses
 * that skip. Update evaluates again, so changes that arrive without an event, such as those of a
 * canvas group, are picked up too.
 */
#include "Engine/Widgets/Selectable.h"

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Ui/CanvasGroup.h"

namespace Engine {

namespace {
// Alpha is scaled along with the colour channels.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
}  // namespace

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    if (!value) {
        // A control that can no longer be used gives up the selection, but only if it holds it.
        if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == GetGameObject()) {
            es->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::EffectiveFor(GetGameObject()).interactable;
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::SetSpriteState(const SpriteState& state) {
    _spriteState = state;
    EvaluateAndTransitionToSelectionState(true);
}

Graphic* Selectable::TargetGraphic() const { return _targetGraphic.Get(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = WeakHandle<Graphic>(graphic);
    // The remembered sprite belongs to the old graphic; the next sprite swap reads it from the new
    // one.
    _normalSpriteKnown = false;
    EvaluateAndTransitionToSelectionState(true);
}

// The order sets the priority: a selected control under the pointer shows Selected, not
// Highlighted. Pressed also needs the pointer inside, so dragging off a held control drops that
// look, although IsPressed stays true until release.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_isPointerDown && _isPointerInside) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const { return IsActiveAndEnabled() && IsInteractable() && _isPointerDown; }

bool Selectable::IsHighlighted() const { return IsActiveAndEnabled() && IsInteractable() && _isPointerInside; }

void Selectable::Select() {
    EventSystem* es = EventSystem::Current();
    // Does not start a selection change while another is under way.
    if (!es || es->AlreadySelecting()) return;
    es->SetSelectedGameObject(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Recorded even when not interactable; CurrentSelectionState reports Disabled before it looks
    // at this flag.
    _isPointerDown = true;
    if (IsInteractable()) Select();
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    _isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
    if (!IsActiveAndEnabled()) return;
    const SelectionState state = CurrentSelectionState();
    // _everEvaluated lets the first evaluation through, when _evaluated does not yet hold a state
    // that was shown.
    if (!instant && _everEvaluated && state == _evaluated) return;
    _evaluated = state;
    _everEvaluated = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* target = TargetGraphic();
    if (!target) return;
    switch (_transition) {
        case Transition::ColorTint: {
            Color c = _colors.normalColor;
            switch (state) {
                case SelectionState::Normal: c = _colors.normalColor; break;
                case SelectionState::Highlighted: c = _colors.highlightedColor; break;
                case SelectionState::Pressed: c = _colors.pressedColor; break;
                case SelectionState::Selected: c = _colors.selectedColor; break;
                case SelectionState::Disabled: c = _colors.disabledColor; break;
            }
            // The instant case fades over zero seconds, so new colours or a new target show
            // without a blend.
            target->CrossFadeColor(Scaled(c, _colors.colorMultiplier), instant ? 0.0f : _colors.fadeDuration, true,
                                   true);
            break;
        }
        case Transition::SpriteSwap: {
            // A target that is not an Image has no sprite to swap and is left as it is.
            auto* image = dynamic_cast<Image*>(target);
            if (!image) break;
            // Must be read before the first SetSprite below, or a state's sprite would be taken
            // for the normal one. It is read once per target graphic.
            if (!_normalSpriteKnown) {
                _normalSprite = image->GetSprite();
                _normalSpriteKnown = true;
            }
            SpritePtr sprite;
            switch (state) {
                case SelectionState::Normal: break;
                case SelectionState::Highlighted: sprite = _spriteState.highlightedSprite; break;
                case SelectionState::Pressed: sprite = _spriteState.pressedSprite; break;
                case SelectionState::Selected: sprite = _spriteState.selectedSprite; break;
                case SelectionState::Disabled: sprite = _spriteState.disabledSprite; break;
            }
            // Normal, and a state with no sprite of its own, fall back to the remembered sprite.
            image->SetSprite(sprite ? sprite : _normalSprite);
            break;
        }
        case Transition::None:
            break;
    }
}

void Selectable::Awake() {
    // A target assigned earlier is kept; otherwise a graphic on the same object is used.
    if (!_targetGraphic.Get()) _targetGraphic = WeakHandle<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    // OnDisable cleared _hasSelection, so it is restored from the event system if this object is
    // still the selected one.
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == GetGameObject()) {
        _hasSelection = true;
    }
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::OnDisable() {
    _isPointerInside = false;
    _isPointerDown = false;
    _hasSelection = false;
    // Makes the next evaluation apply its state even if it equals the last one shown.
    _everEvaluated = false;
    // Called directly to force the normal look; an evaluation could choose Disabled instead.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() { EvaluateAndTransitionToSelectionState(); }

}  // namespace Engine
