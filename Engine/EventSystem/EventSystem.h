#pragma once
// The event system: turns the frame's pointer events and keys into UI events. Put one EventSystem on an object of the
// scene; the most recently enabled one of the player is Current() and the only one that acts.
//
// Each frame (in its Update) it takes the frame's pointer events in order. For each it raycasts (every raycaster,
// hits sorted topmost first) and:
//   - sends exit to the objects the pointer left and enter to those it came onto (the innermost hit and its
//     ancestors, up to the common ancestor);
//   - on a press: deselects the selection when the press is on another selectable, sends down to the innermost hit
//     or the nearest ancestor with a down handler; the object that takes the press (or, without a down handler, the
//     one that would take the click) is pointerPress; the drag handler found the same way captures the drag
//     (pointerDrag) and gets initialize-potential-drag; presses on the same object within ClickInterval count up;
//   - on a move while pressed: begin-drag once the pointer is DragThresholdPixels() away from the press (or at once
//     when the handler cleared useDragThreshold), then drag on every move. When the drag was captured by another
//     object than the press (a scroll view around a button), the pressed object gets its up at once and no click;
//   - on a release: up to pointerPress; click when the pointer is released over the object that took the press and
//     it is still eligible; drop to the hit's drop handler when a drag was under way; then end-drag. So up always
//     comes before end-drag. A finger's release also makes the pointer leave what it was over;
//   - on a wheel step: scroll to the hit's scroll handler.
// Then the selected object gets update-selected and, unless that event was used, submit for Return.
//
// One pointer only (the mouse, or the first finger): a second button pressed while one is held is ignored. A second
// press of the held button means its release was lost: the first press ends there without a click.
// The drag threshold is PixelDragThreshold() (10 by default) at the reference density of 160 dots per inch and grows
// with the screen's density: DragThresholdPixels() = PixelDragThreshold() * Screen::Dpi() / 160.

#include <vector>

#include "Engine/EventSystem/EventData.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Input.h"

namespace Engine {

class EventSystem final : public Component {
public:
    static constexpr double ClickInterval = 0.3;
    static constexpr float ReferenceDpi = 160;

    // The acting event system of the current player, or null.
    static EventSystem* Current();

    int PixelDragThreshold() const { return _pixelDragThreshold; }
    // Negative values are taken as 0.
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels < 0 ? 0 : pixels; }
    float DragThresholdPixels() const;

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Sends deselect to the old selection and select to the new one; ignored while a selection change is under way.
    void SetSelectedGameObject(GameObject* selected);
    bool AlreadySelecting() const { return _selecting; }

    // The pointer and what it is over, pressed and dragging.
    const PointerEventData& Pointer() const { return _pointer; }
    bool IsPointerPressed() const { return _pressed; }
    // The pointer's last hit is a UI object.
    bool IsPointerOverGameObject() const { return _pointer.pointerEnter.Get() != nullptr; }

    // Every hit under eventData.position from every raycaster, topmost first: higher sorting layer, then higher
    // sorting order, then drawn later, then nearer; equal hits keep their raycaster's order.
    static void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    // Handles one pointer event now (the frame's events go through here; tests may call it directly).
    void ProcessPointerEvent(const PointerEvent& event);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Hit(Vector2 position);
    void EnterAndExit(GameObject* newEnter);
    void Press(int button);
    void Drag();
    void Release();
    void DeselectIfSelectionChanged(GameObject* hit);
    // Ends a press without a click: up, then end-drag when dragging.
    void EndPress();
    // EndPress, and the pointer leaves what it is over (the event system is disabled).
    void Cancel();

    int _pixelDragThreshold = 10;
    PointerEventData _pointer;
    bool _pressed = false;
    bool _hasPosition = false;
    WeakHandle<GameObject> _selected;
    bool _selecting = false;
    std::vector<RaycastResult> _hits;
};

}  // namespace Engine
