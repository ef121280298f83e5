#pragma once
// The base of the interactive widgets: an interactable flag, a visual state and the transition that shows it on a
// target graphic.
//
// State, from the pointer and the selection:
//   Disabled     when not IsInteractable();
//   Pressed      while the primary button is held down after a press on it and the pointer is inside it;
//   Selected     while it is the event system's selection (a press selects it);
//   Highlighted  while the pointer is inside it;
//   Normal       otherwise.
// Each change runs DoStateTransition(state, instant): with ColorTint the target graphic cross-fades (unscaled time,
// fadeDuration seconds) to the state's colour times colorMultiplier; with SpriteSwap an Image target shows the
// state's sprite (the image's own sprite for Normal, or for a state without one). Enabling applies the state at once;
// disabling clears the press and the hover and shows Normal at once. The state is looked at again every frame, so a
// canvas group that stops interaction turns it Disabled at the next frame. A subclass that overrides Update calls
// Selectable::Update.
//
// IsInteractable(): the own flag, and no canvas group above that stops interaction (CanvasGroup::interactable).

#include "Engine/Core/Math.h"
#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/Component.h"

namespace Engine {

class Graphic;

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    static ColorBlock DefaultColorBlock() { return {}; }
};

struct SpriteState {
    SpritePtr highlightedSprite;
    SpritePtr pressedSprite;
    SpritePtr selectedSprite;
    SpritePtr disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    virtual bool IsInteractable() const;

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& GetSpriteState() const { return _spriteState; }
    void SetSpriteState(const SpriteState& state);
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    // The state from the flags above (what the visuals show unless a subclass set another for a while).
    SelectionState CurrentSelectionState() const;
    bool IsPressed() const;
    bool IsHighlighted() const;
    bool IsPointerInside() const { return _isPointerInside; }
    // Makes it the event system's selection.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    // Shows `state` on the target graphic; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Works the state out again and shows it when it changed (or always, when `instant`).
    void EvaluateAndTransitionToSelectionState(bool instant = false);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    SpriteState _spriteState;
    WeakHandle<Graphic> _targetGraphic;
    SpritePtr _normalSprite;
    bool _normalSpriteKnown = false;

    bool _isPointerInside = false;
    bool _isPointerDown = false;
    bool _hasSelection = false;
    SelectionState _evaluated = SelectionState::Normal;
    bool _everEvaluated = false;
};

}  // namespace Engine
