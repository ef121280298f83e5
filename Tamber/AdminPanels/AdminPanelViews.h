#pragma once
// The admin overlay's two small widgets on the engine's UI.
// - AdminPanelButton: the floating button that opens and closes the admin panel. It feeds the pointer to
//   AdminPanelButtonLogic (positions in the parent's space, real time for the hold), applies the look the logic
//   chooses to its image and stores the anchored position after every release. When it wakes it takes the stored
//   position (a stored value that does not read leaves the template's); from its start, and whenever its area
//   changes, it is kept whole inside its parent (the safe area, in the template).
// - ToggleButton: the three-state indicator; its image takes the colour of ToggleButtonState.

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/Component.h"
#include "Tamber/AdminPanels/AdminPanelButton.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Kovrin::Tamber::Admin {

class AdminPanelButton : public Engine::Component,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler {
public:
    // The image and the caption the looks change (set by the template before Awake).
    Engine::Image* _image = nullptr;
    Engine::Text* _caption = nullptr;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;

    void MakeDraggable();
    void MakeInvisible();
    const AdminPanelButtonLogic& Logic() const { return _logic; }

    // Shows the admin panel when hidden and hides it when shown.
    static void TogglePanel();

protected:
    void Awake() override;
    void Start() override;
    void OnRectTransformDimensionsChange() override;

private:
    void KeepInside();
    Engine::RectTransform* Rect() const;
    Engine::Vector2 PointerInParent(const Engine::PointerEventData& eventData) const;
    void ApplyLook();

    AdminPanelButtonLogic _logic;
};

class ToggleButton : public Engine::Component {
public:
    void ChangeStateOfButtonUI();
    void ChangeState();
    ButtonState Current() const { return _state.Current(); }

protected:
    void Awake() override;

private:
    void Paint();
    Engine::Image* _image = nullptr;
    ToggleButtonState _state;
};

}  // namespace Kovrin::Tamber::Admin
